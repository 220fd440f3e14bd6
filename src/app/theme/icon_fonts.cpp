/*
 * Registers the program's icon fonts with Qt's font database on demand and turns a family plus a
 * code point into a ui::Glyph. The table of families and files is built once. loadFamily is the
 * single path that adds a family's files, and it marks the family as tried first. glyphOf installs
 * loadFamily as the glyph font loader on its first call, so drawing any glyph can pull in its
 * font; loadIconFonts instead forces every family up front.
 */
#include "app/theme/icon_fonts.h"

#include "app/settings/build_settings.h"

#include <QDebug>
#include <QFontDatabase>
#include <QSet>

#include <vector>

namespace ferrowin::theme::icons {
namespace {

// Family names as the font files themselves declare them.
const QString kFontAwesome = QStringLiteral("FontAwesome");
const QString kFontAwesome5 = QStringLiteral("Font Awesome 5 Free");
const QString kMaterialIcons = QStringLiteral("Material Icons");
const QString kMaterialCommunityIcons = QStringLiteral("Material Design Icons");
const QString kEntypo = QStringLiteral("fontello");

struct IconFont {
    QString family;
    QString file;
};

const std::vector<IconFont> &iconFonts()
{
    static const std::vector<IconFont> fonts = [] {
        // Two fonts come from an npm package tree under the configured icon font directory; the
        // other three come from fixed system font paths.
        const QString npm = settings::iconFontDirectory() + QStringLiteral("/node_modules/");
        return std::vector<IconFont>{
            {kFontAwesome, QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf")},
            {kEntypo, QStringLiteral("/usr/share/fonts/truetype/fonts-entypo/entypo.ttf")},
            {kMaterialIcons,
             QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")},
            {kMaterialCommunityIcons, npm + QStringLiteral("@mdi/font/fonts/materialdesignicons-webfont.ttf")},
            {kFontAwesome5, npm + QStringLiteral("@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf")},
        };
    }();
    return fonts;
}

struct LoadState {
    QSet<QString> tried;
    QStringList missing;
};

LoadState &loadState()
{
    static LoadState state;
    return state;
}

// Each font is added when its first glyph is drawn: the big ones cost start-up time,
// and the menus name glyphs of every family long before any of them is shown.
void loadFamily(const QString &family)
{
    LoadState &state = loadState();
    if (state.tried.contains(family))
        return;
    // Marked before the files are tried, so a failed file is neither retried nor warned about
    // again on the next glyph.
    state.tried.insert(family);
    for (const IconFont &font : iconFonts()) {
        // addApplicationFont returns -1 when the file cannot be added. Entries of other families
        // are skipped.
        if (font.family != family || QFontDatabase::addApplicationFont(font.file) >= 0)
            continue;
        state.missing.append(font.file);
        qWarning().noquote() << "Icon font not loaded, its icons stay blank:" << font.file;
    }
}

ui::Glyph glyphOf(const QString &family, char32_t codePoint, int weight = QFont::Normal)
{
    // The static initializer runs once, so the loader is registered when the first glyph is built,
    // before any glyph can be drawn.
    static const bool hooked = (ui::setGlyphFontLoader(loadFamily), true);
    Q_UNUSED(hooked);
    return {family, codePoint, weight};
}

}  // namespace

void loadIconFonts()
{
    for (const IconFont &font : iconFonts())
        loadFamily(font.family);
}

QStringList missingIconFonts()
{
    return loadState().missing;
}

ui::Glyph fontAwesome(char32_t codePoint)
{
    return glyphOf(kFontAwesome, codePoint);
}
ui::Glyph fontAwesome5Solid(char32_t codePoint)
{
    return glyphOf(kFontAwesome5, codePoint, QFont::Black);
}
ui::Glyph materialIcons(char32_t codePoint)
{
    return glyphOf(kMaterialIcons, codePoint);
}
ui::Glyph materialCommunityIcons(char32_t codePoint)
{
    return glyphOf(kMaterialCommunityIcons, codePoint);
}
ui::Glyph entypo(char32_t codePoint)
{
    return glyphOf(kEntypo, codePoint);
}

}  // namespace ferrowin::theme::icons

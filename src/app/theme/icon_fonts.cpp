#include "app/theme/icon_fonts.h"

#include "app/settings/build_settings.h"

#include <QDebug>
#include <QFontDatabase>

#include <vector>

namespace ferrowin::theme::icons {
namespace {

// Family names as the font files themselves declare them.
const QString kFontAwesome = QStringLiteral("FontAwesome");
const QString kFontAwesome5 = QStringLiteral("Font Awesome 5 Free");
const QString kMaterialIcons = QStringLiteral("Material Icons");
const QString kMaterialCommunityIcons = QStringLiteral("Material Design Icons");
const QString kEntypo = QStringLiteral("fontello");

QStringList fontFiles()
{
    const QString npm = settings::iconFontDirectory() + QStringLiteral("/node_modules/");
    return {
        QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/fonts-entypo/entypo.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
        npm + QStringLiteral("@mdi/font/fonts/materialdesignicons-webfont.ttf"),
        npm + QStringLiteral("@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf"),
    };
}

struct LoadState {
    bool loaded = false;
    QStringList missing;
};

LoadState &loadState()
{
    static LoadState state;
    return state;
}

// Asking for a glyph loads the fonts first, so no screen depends on the order of start-up.
ui::Glyph glyphOf(const QString &family, char32_t codePoint, int weight = QFont::Normal)
{
    loadIconFonts();
    return {family, codePoint, weight};
}

}  // namespace

void loadIconFonts()
{
    LoadState &state = loadState();
    if (state.loaded)
        return;
    state.loaded = true;
    for (const QString &file : fontFiles()) {
        if (QFontDatabase::addApplicationFont(file) >= 0)
            continue;
        state.missing.append(file);
        qWarning().noquote() << "Icon font not loaded, its icons stay blank:" << file;
    }
}

QStringList missingIconFonts()
{
    return loadState().missing;
}

ui::Glyph fontAwesome(char32_t codePoint) { return glyphOf(kFontAwesome, codePoint); }
ui::Glyph fontAwesome5Solid(char32_t codePoint) { return glyphOf(kFontAwesome5, codePoint, QFont::Black); }
ui::Glyph materialIcons(char32_t codePoint) { return glyphOf(kMaterialIcons, codePoint); }
ui::Glyph materialCommunityIcons(char32_t codePoint) { return glyphOf(kMaterialCommunityIcons, codePoint); }
ui::Glyph entypo(char32_t codePoint) { return glyphOf(kEntypo, codePoint); }

}  // namespace ferrowin::theme::icons

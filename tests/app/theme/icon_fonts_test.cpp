/*
 * Loads the icon fonts, fails at once if any is missing, then checks a set of glyphs the screens
 * use. For each glyph, the font it builds at 24 px must resolve to the glyph's own family, and
 * that family must hold its code point.
 */
#include "app/theme/icon_fonts.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRawFont>

using namespace ferrowin::theme::icons;

namespace {

TEST(IconFonts, LoadAndHoldTheCodePointsTheScreensName)
{
    loadIconFonts();
    ASSERT_TRUE(missingIconFonts().isEmpty()) << missingIconFonts().join(u' ').toStdString();
    const struct {
        const char *family;
        ferrowin::ui::Glyph glyph;
    } glyphs[] = {
        {"FontAwesome key", fontAwesome(61572)},
        {"FontAwesome whatsapp", fontAwesome(62002)},
        {"FontAwesome users", fontAwesome(62137)},
        {"MaterialIcons palette", materialIcons(58295)},
        {"MaterialIcons bell", materialIcons(59383)},
        {"MaterialIcons edit", materialIcons(0xE3C9)},
        {"MaterialCommunityIcons reload", materialCommunityIcons(984147)},
        {"MaterialCommunityIcons logout", materialCommunityIcons(983875)},
        {"MaterialCommunityIcons excel", materialCommunityIcons(988047)},
        {"FontAwesome5_Solid", fontAwesome5Solid(62716)},
        {"FontAwesome5_Solid", fontAwesome5Solid(62005)},
    };
    for (const auto &entry : glyphs) {
        const QRawFont raw = QRawFont::fromFont(entry.glyph.font(24));
        // QRawFont::fromFont reports the font actually resolved, so a match rules out a fallback
        // family having been substituted.
        EXPECT_EQ(raw.familyName(), entry.glyph.family) << entry.family;
        // The code point is printed as a number so that a failure names the exact character
        // lacking in the font.
        EXPECT_TRUE(raw.supportsCharacter(entry.glyph.codePoint))
            << entry.family << " " << std::uint32_t(entry.glyph.codePoint);
    }
}

}  // namespace

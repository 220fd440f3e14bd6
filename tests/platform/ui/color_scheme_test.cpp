/*
 * Tests ColorScheme::fromSeed and contrastRatio. For several seeds in both brightnesses, each
 * background role and its matching text colour must reach a contrast of at least 4.5. Light and
 * dark schemes must differ in surface lightness, and primary must stay within 15 degrees of the
 * seed's hue. contrastRatio must span 1 to 21.
 */
#include "platform/ui/color_scheme.h"

#include <gtest/gtest.h>

using namespace ferrowin::ui;

namespace {

TEST(ColorScheme, TextOnEveryRoleIsReadableInBothBrightnesses)
{
    // The seeds are a cyan, a green, pure red and a grey with no hue of its own.
    for (const QColor &seed : {QColor(0x00, 0xBC, 0xD4), QColor(0x4C, 0xAF, 0x50), QColor(Qt::red), QColor(Qt::gray)}) {
        for (Brightness brightness : {Brightness::Light, Brightness::Dark}) {
            const ColorScheme s = ColorScheme::fromSeed(seed, brightness);
            // Each row pairs a role's background with its text colour and names the role, so a
            // failure says which pair fell short.
            const struct {
                const char *role;
                QColor background, text;
            } pairs[] = {
                {"primary", s.primary, s.onPrimary},
                {"primaryContainer", s.primaryContainer, s.onPrimaryContainer},
                {"secondary", s.secondary, s.onSecondary},
                {"secondaryContainer", s.secondaryContainer, s.onSecondaryContainer},
                {"tertiary", s.tertiary, s.onTertiary},
                {"error", s.error, s.onError},
                {"errorContainer", s.errorContainer, s.onErrorContainer},
                {"surface", s.surface, s.onSurface},
                {"surfaceVariant", s.surfaceVariant, s.onSurfaceVariant},
            };
            // 4.5 is the WCAG minimum contrast for normal-size text; the message gives the seed,
            // the brightness and the role.
            for (const auto &pair : pairs)
                EXPECT_GE(contrastRatio(pair.background, pair.text), 4.5)
                    << seed.name().toStdString() << (brightness == Brightness::Dark ? " dark " : " light ")
                    << pair.role;
        }
    }
}

TEST(ColorScheme, LightAndDarkSchemesAndDifferentSeedsAreDistinct)
{
    const ColorScheme cyanLight = ColorScheme::fromSeed(QColor(0x00, 0xBC, 0xD4), Brightness::Light);
    const ColorScheme cyanDark = ColorScheme::fromSeed(QColor(0x00, 0xBC, 0xD4), Brightness::Dark);
    const ColorScheme greenLight = ColorScheme::fromSeed(QColor(0x4C, 0xAF, 0x50), Brightness::Light);
    // A light surface must be near white, with lightness above 0.9, and a dark one near black,
    // below 0.15.
    EXPECT_GT(cyanLight.surface.lightnessF(), 0.9);
    EXPECT_LT(cyanDark.surface.lightnessF(), 0.15);
    EXPECT_NE(cyanLight.primary, greenLight.primary);
    // The primary colour keeps the seed's hue family.
    EXPECT_NEAR(cyanLight.primary.hueF() * 360, QColor(0x00, 0xBC, 0xD4).hueF() * 360, 15);
    // hueF runs from 0 to 1, so multiplying by 360 compares hues in degrees.
    EXPECT_NEAR(greenLight.primary.hueF() * 360, QColor(0x4C, 0xAF, 0x50).hueF() * 360, 15);
}

TEST(ColorScheme, ContrastRatioSpansOneToTwentyOne)
{
    // Black against white gives the largest ratio, 21, and a colour against itself the smallest,
    // 1.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-6);
}

}  // namespace

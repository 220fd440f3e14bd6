/*
 * Turns colours into tonal palettes and checks their contrast. Colours go from sRGB through linear
 * RGB and CIE XYZ to L*a*b* and then to lightness, chroma and hue; toneColor goes back, keeping
 * the tone exact and giving up chroma until the colour fits sRGB. fromSeed takes the hue and
 * chroma of one seed colour, builds palettes of fixed chroma around that hue, and reads each
 * scheme role off them at set tones for light or dark. contrastRatio, readableOn and legibleOn
 * pick or adjust text colours against a background by relative luminance.
 */
#include "platform/ui/color_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ferrowin::ui {
namespace {

// CIE L*a*b* (D65 white) to and from sRGB.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

double toLinear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

double labF(double t)
{
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    // Below the threshold e the cube root is replaced by the standard linear segment so values
    // near black stay well behaved.
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double labFInverse(double f)
{
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > e ? cube : (116.0 * f - 16.0) / k;
}

struct Lch {
    double lightness, chroma, hue;
};

Lch toLch(const QColor &color)
{
    const double r = toLinear(color.redF()), g = toLinear(color.greenF()), b = toLinear(color.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kWhiteX), fy = labF(y / kWhiteY), fz = labF(z / kWhiteZ);
    const double l = 116.0 * fy - 16.0, a = 500.0 * (fx - fy), bb = 200.0 * (fy - fz);
    // atan2 gives -180 to 180 degrees; the step below wraps it into 0 to 360.
    double hue = std::atan2(bb, a) * 180.0 / std::numbers::pi;
    if (hue < 0)
        hue += 360.0;
    return {l, std::hypot(a, bb), hue};
}

// The linear sRGB channels of an L*C*h colour; false when it lies outside sRGB.
bool toLinearRgb(const Lch &lch, double rgb[3])
{
    const double radians = lch.hue * std::numbers::pi / 180.0;
    const double a = lch.chroma * std::cos(radians), b = lch.chroma * std::sin(radians);
    const double fy = (lch.lightness + 16.0) / 116.0;
    const double x = kWhiteX * labFInverse(fy + a / 500.0);
    const double y = kWhiteY * labFInverse(fy);
    const double z = kWhiteZ * labFInverse(fy - b / 200.0);
    rgb[0] = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    rgb[1] = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    rgb[2] = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    constexpr double slack = 1e-9;
    // The slack lets channels a hair outside 0 to 1 from rounding count as inside.
    return std::all_of(rgb, rgb + 3, [](double c) { return c >= -slack && c <= 1.0 + slack; });
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * toLinear(color.redF()) + 0.7152 * toLinear(color.greenF()) + 0.0722 * toLinear(color.blueF());
}

struct Palette {
    double hue, chroma;
    QColor at(double tone) const { return toneColor(hue, chroma, tone); }
};

// Where each role sits on its palette: {role, on role, container, on container}.
struct Tones {
    double role, onRole, container, onContainer;
};
constexpr Tones kLightTones{40, 100, 90, 10};
constexpr Tones kDarkTones{80, 20, 30, 90};

// Sets the four related colours of one role from a palette at the tones of the chosen brightness.
void fill(const Palette &palette, const Tones &tones, QColor &role, QColor &onRole, QColor &container,
          QColor &onContainer)
{
    role = palette.at(tones.role);
    onRole = palette.at(tones.onRole);
    container = palette.at(tones.container);
    onContainer = palette.at(tones.onContainer);
}

}  // namespace

QColor toneColor(double hueDegrees, double chroma, double tone)
{
    tone = std::clamp(tone, 0.0, 100.0);
    double rgb[3];
    // The lightness is kept exactly; the chroma is narrowed until sRGB can show it.
    double low = 0.0, high = std::max(chroma, 0.0);
    if (!toLinearRgb({tone, high, hueDegrees}, rgb)) {
        for (int step = 0; step < 30; ++step) {
            const double middle = (low + high) / 2.0;
            if (toLinearRgb({tone, middle, hueDegrees}, rgb))
                low = middle;
            else
                high = middle;
        }
        // Recomputed because the last trial may have been a failing middle, leaving rgb out of
        // gamut.
        toLinearRgb({tone, low, hueDegrees}, rgb);
    }
    // Whole 8-bit channels: the colours go through style sheets, which carry no more.
    auto channel = [](double linear) { return int(std::lround(255.0 * fromLinear(std::clamp(linear, 0.0, 1.0)))); };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &background)
{
    const QColor white(Qt::white), black(Qt::black);
    // On a tie white is chosen.
    return contrastRatio(background, white) >= contrastRatio(background, black) ? white : black;
}

QColor legibleOn(const QColor &color, const QColor &background, double ratio)
{
    // Moves the colour away from the background: darker when black stands out more on it, lighter
    // otherwise.
    const bool darken = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    QColor shade = color.toHsl();
    // At most 100 steps of 0.01 lightness, enough to cross the whole range; if the ratio is still
    // not reached, the last shade is returned anyway.
    for (int step = 0; step < 100 && contrastRatio(shade, background) < ratio; ++step) {
        const float lightness = std::clamp(shade.lightnessF() + (darken ? -0.01f : 0.01f), 0.0f, 1.0f);
        shade.setHslF(shade.hslHueF(), shade.hslSaturationF(), lightness);
    }
    return shade.toRgb();
}

ColorScheme ColorScheme::fromSeed(const QColor &seed, Brightness brightness)
{
    const Lch source = toLch(seed);
    // The primary palette keeps at least chroma 48, so even a grey seed yields a coloured primary.
    const Palette primary{source.hue, std::max(source.chroma, 48.0)};
    const Palette secondary{source.hue, 16.0};
    // The tertiary hue sits 60 degrees on and wraps, so a seed at 330 degrees gives 30.
    const Palette tertiary{std::fmod(source.hue + 60.0, 360.0), 24.0};
    const Palette neutral{source.hue, 4.0};
    const Palette neutralVariant{source.hue, 8.0};
    const Palette error{toLch(QColor(0xB3, 0x26, 0x1E)).hue, 84.0};

    const bool light = brightness == Brightness::Light;
    const Tones &tones = light ? kLightTones : kDarkTones;
    ColorScheme scheme;
    scheme.brightness = brightness;
    fill(primary, tones, scheme.primary, scheme.onPrimary, scheme.primaryContainer, scheme.onPrimaryContainer);
    fill(secondary, tones, scheme.secondary, scheme.onSecondary, scheme.secondaryContainer,
         scheme.onSecondaryContainer);
    fill(tertiary, tones, scheme.tertiary, scheme.onTertiary, scheme.tertiaryContainer, scheme.onTertiaryContainer);
    fill(error, tones, scheme.error, scheme.onError, scheme.errorContainer, scheme.onErrorContainer);
    scheme.surface = neutral.at(light ? 98 : 6);
    scheme.onSurface = neutral.at(light ? 10 : 90);
    scheme.surfaceVariant = neutralVariant.at(light ? 90 : 30);
    scheme.onSurfaceVariant = neutralVariant.at(light ? 30 : 80);
    scheme.outline = neutralVariant.at(light ? 50 : 60);
    // Tone 0 has lightness 0, so the shadow comes out black whatever the seed.
    scheme.shadow = neutral.at(0);
    return scheme;
}

}  // namespace ferrowin::ui

#pragma once

#include <QColor>

namespace ferrowin::ui {

enum class Brightness { Light, Dark };

// The colour roles of a theme, all derived from one seed colour. Every role has an
// "on" partner meant for text and icons drawn on it.
struct ColorScheme {
    Brightness brightness = Brightness::Light;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor outline, shadow;

    static ColorScheme fromSeed(const QColor &seed, Brightness brightness);
};

// The colour of a given perceptual lightness (tone 0 black to 100 white, CIE L*) with
// the seed's hue, at as much of the wanted chroma as sRGB can show.
QColor toneColor(double hueDegrees, double chroma, double tone);

// The contrast ratio of two colours as accessibility guidelines define it (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// White or black, whichever stands out more on background: for text on a colour that
// no theme gives (a state's own colour).
QColor readableOn(const QColor &background);

// color itself where it stands out from background by ratio, otherwise the same hue made
// darker (on a light background) or lighter (on a dark one) until it does: for a state's
// colour drawn as text on a theme's surface.
QColor legibleOn(const QColor &color, const QColor &background, double ratio = 4.5);

}  // namespace ferrowin::ui

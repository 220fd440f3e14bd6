#pragma once

#include "platform/ui/color_scheme.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace ferrowin {

struct AppTheme {
    QString name;
    ui::ColorScheme colors;
    QColor cardShadow;
    // The snack bar is a dark bar with white text in every theme.
    QColor snackBar{0x32, 0x32, 0x32};
    QColor onSnackBar{Qt::white};
    // The chat's bubbles look alike in every theme: the sent ones violet with white text, the
    // received ones light grey with near-black text; its date headers are grey and its notes
    // red, each brought to read on the page's colour.
    QColor sentBubble{0x6f, 0x61, 0xe8};
    QColor onSentBubble{Qt::white};
    QColor receivedBubble{0xf0, 0xf0, 0xf4};
    QColor onReceivedBubble{0x1d, 0x1c, 0x21};
    QColor chatDateHeader{0x8a, 0x8a, 0x96};
    QColor chatNote{0xb3, 0x26, 0x1e};

    bool isDark() const { return colors.brightness == ui::Brightness::Dark; }
};

// The four selectable themes: a cyan and a green scheme, each light and dark. Each
// is built the first time it is asked for.
class AppThemes {
public:
    static const AppTheme &lightTheme();
    static const AppTheme &darkTheme();
    static const AppTheme &anotherLightTheme();
    static const AppTheme &anotherDarkTheme();
};

// What the application is given to draw a theme: the palette for the standard widgets
// and one style sheet for the roles the palette has no slot for.
QPalette themePalette(const AppTheme &theme);
QString themeStyleSheet(const AppTheme &theme);

// The colours of a field's parts: its hint (fainter than a value, still readable), the
// value of a disabled field, and its border.
QColor hintColor(const ui::ColorScheme &colors);
QColor readOnlyTextColor(const ui::ColorScheme &colors);
QColor fieldBorderColor(const ui::ColorScheme &colors);

}  // namespace ferrowin

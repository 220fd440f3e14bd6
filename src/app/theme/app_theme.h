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

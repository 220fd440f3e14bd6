#pragma once

#include "app/theme/theme_service.h"
#include "platform/ui/color_scheme.h"

#include <QColor>

namespace ferrowin {

// The colour of the blinking line of the pages that wait for the club's server: at its
// brightest it stands out plainly (7:1), so that its faint phase still reads, in every theme.
inline QColor waitingTextColor()
{
    const ui::ColorScheme &colors = ThemeService::current().colors;
    return ui::legibleOn(colors.secondaryContainer.darker(160), colors.surface, 7.0);
}

}  // namespace ferrowin

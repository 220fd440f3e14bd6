#pragma once

#include "app/theme/app_theme.h"

#include <QString>

#include <vector>

namespace ferrowin {

struct ThemeEntry {
    const AppTheme *name;
    QString mode;  // "LIGHT" or "DARK"
};

// Applies one of the four themes to the whole application and remembers the choice.
class ThemeService {
public:
    // The four themes in the order of the stored "selectedTheme" index.
    static const std::vector<ThemeEntry> &themes();

    // Applies entry `index` to every open and future window and stores "selectedTheme"
    // and "isDarkMode". Throws std::out_of_range for an index outside 0 to 3.
    static void changeThemeMode(int index);

    // The theme the application currently shows (the light theme until one is applied).
    static const AppTheme &current();

private:
    static void apply(const AppTheme &theme);
};

}  // namespace ferrowin

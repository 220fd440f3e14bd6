#include "app/theme/theme_service.h"

#include "app/stores/storage_helper.h"

#include <QApplication>

#include <stdexcept>
#include <string>

namespace ferrowin {
namespace {

const AppTheme *&currentTheme()
{
    static const AppTheme *theme = &AppThemes::lightTheme();
    return theme;
}

}  // namespace

const std::vector<ThemeEntry> &ThemeService::themes()
{
    static const std::vector<ThemeEntry> entries = {
        {&AppThemes::lightTheme(), QStringLiteral("LIGHT")},
        {&AppThemes::darkTheme(), QStringLiteral("DARK")},
        {&AppThemes::anotherLightTheme(), QStringLiteral("LIGHT")},
        {&AppThemes::anotherDarkTheme(), QStringLiteral("DARK")},
    };
    return entries;
}

void ThemeService::changeThemeMode(int index)
{
    if (index < 0 || std::size_t(index) >= themes().size())
        throw std::out_of_range("no theme at index " + std::to_string(index));
    const ThemeEntry &entry = themes()[std::size_t(index)];
    apply(*entry.name);
    StorageHelper::write(QStringLiteral("selectedTheme"), index, kStyleStore);
    StorageHelper::write(QStringLiteral("isDarkMode"), entry.mode == QStringLiteral("DARK"), kStyleStore);
}

const AppTheme &ThemeService::current()
{
    return *currentTheme();
}

// Palette and style sheet are set on the application object, so every widget, open
// or made later, is re-polished with the new colours at once.
void ThemeService::apply(const AppTheme &theme)
{
    currentTheme() = &theme;
    // Setting them again, even unchanged, re-polishes and lays out every open widget.
    const QPalette palette = themePalette(theme);
    if (QApplication::palette() != palette)
        QApplication::setPalette(palette);
    const QString sheet = themeStyleSheet(theme);
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

}  // namespace ferrowin

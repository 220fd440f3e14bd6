/*
 * Keeps the shown theme in a function-local pointer and applies a theme by setting the
 * application-wide palette and style sheet. It then announces the switch through the ThemeSwitch
 * singleton. changeThemeMode checks an index into the fixed table, applies that theme, and stores
 * the index and a dark flag. follow and setIcon register callbacks that run at once and again on
 * each switch, so glyph icons are redrawn in the new colours.
 */
#include "app/theme/theme_service.h"

#include "app/stores/storage_helper.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/window_bounds.h"

#include <QAbstractButton>
#include <QAction>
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
    // A stored selectedTheme index is a position in this list, so reordering the entries changes
    // which theme a saved index restores.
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
    // Both keys are written on each switch. isDarkMode comes from the entry's mode, and
    // splashImagePath reads it.
    StorageHelper::write(QStringLiteral("selectedTheme"), index, kStyleStore);
    StorageHelper::write(QStringLiteral("isDarkMode"), entry.mode == QStringLiteral("DARK"), kStyleStore);
}

const AppTheme &ThemeService::current()
{
    return *currentTheme();
}

ThemeSwitch &ThemeSwitch::instance()
{
    static ThemeSwitch notifier;
    return notifier;
}

void ThemeService::follow(QObject *context, std::function<void(const AppTheme &)> restyle)
{
    // Runs once right away so the first style matches current(). Qt drops the connection when
    // context is destroyed, so restyle never runs for a dead context.
    restyle(current());
    QObject::connect(&ThemeSwitch::instance(), &ThemeSwitch::switched, context,
                     [restyle = std::move(restyle)] { restyle(current()); });
}

void ThemeService::setIcon(QAbstractButton *button, const ui::Glyph &glyph, int pixelSize, const ThemeColor &colour)
{
    // The raw button captured here is safe to use only because the button is also the connection's
    // context.
    follow(button, [button, glyph, pixelSize, colour](const AppTheme &shown) {
        button->setIcon(ui::glyphIcon(glyph, pixelSize, colour.in(shown)));
    });
}

void ThemeService::setIcon(QAction *action, const ui::Glyph &glyph, int pixelSize, const ThemeColor &colour)
{
    follow(action, [action, glyph, pixelSize, colour](const AppTheme &shown) {
        action->setIcon(ui::glyphIcon(glyph, pixelSize, colour.in(shown)));
    });
}

// Palette and style sheet are set on the application object, so every widget, open
// or made later, is re-polished with the new colours at once.
void ThemeService::apply(const AppTheme &theme)
{
    currentTheme() = &theme;
    // Part of every theme: hints drawn apart from values, menus kept inside the window.
    ui::drawHintsApart();
    ui::keepPopupsInsideTheirWindows();
    // Setting them again, even unchanged, re-polishes and lays out every open widget.
    const QPalette palette = themePalette(theme);
    if (QApplication::palette() != palette)
        QApplication::setPalette(palette);
    const QString sheet = themeStyleSheet(theme);
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
    // Emitted last, so listeners that read current() see the new theme with its palette and sheet
    // already set.
    emit ThemeSwitch::instance().switched();
}

}  // namespace ferrowin

#pragma once

#include "app/theme/app_theme.h"
#include "platform/ui/glyph.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;

namespace ferrowin {

// A colour that is either fixed (a state's, a kind of entry's) or one of the theme's
// roles, read in the theme shown.
class ThemeColor {
public:
    ThemeColor(const QColor &fixed) : m_fixed(fixed) {}
    ThemeColor(Qt::GlobalColor fixed) : m_fixed(fixed) {}
    ThemeColor(QColor ui::ColorScheme::*role) : m_role(role) {}

    QColor in(const AppTheme &theme) const { return m_role ? theme.colors.*m_role : m_fixed; }

private:
    QColor m_fixed;
    QColor ui::ColorScheme::*m_role = nullptr;
};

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

    // Calls restyle with the theme shown now, and again after every switch for as long as
    // context lives. For the few colours worked out per item against the theme's own (an
    // ink brought to read on the theme's surface, a glyph drawn into an icon), which no
    // role of the theme's style sheet can name; everything else takes its role there.
    static void follow(QObject *context, std::function<void(const AppTheme &)> restyle);

    // Gives a button or an action glyph as its icon, drawn in colour of the theme shown.
    static void setIcon(QAbstractButton *button, const ui::Glyph &glyph, int pixelSize, const ThemeColor &colour);
    static void setIcon(QAction *action, const ui::Glyph &glyph, int pixelSize, const ThemeColor &colour);

private:
    static void apply(const AppTheme &theme);
};

// Announces a switch of theme, after the application's palette and style sheet are set.
class ThemeSwitch : public QObject {
    Q_OBJECT
public:
    static ThemeSwitch &instance();

signals:
    void switched();
};

}  // namespace ferrowin

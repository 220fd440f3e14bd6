/*
 * Tests ThemeService: the list of four themes with their modes, the persisting of the chosen index
 * and its darkness in the style store, the rejection of an index outside the list, and the
 * restyling of widgets that are already shown. Each test starts from an emptied style store, and
 * the application style sheet is cleared afterwards so that a theme chosen in one test does not
 * carry into the next. The index passed to changeThemeMode is the same index used into themes(),
 * which is how the tests find the expected colours.
 */
#include "app/stores/storage_helper.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_service.h"
#include "platform/ui/progress_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace ferrowin;

namespace {

// Reads the key from the store itself, so the tests check what was persisted rather than what
// ThemeService reports.
QVariant stored(const char *key)
{
    return StorageHelper::read(QString::fromLatin1(key), kStyleStore);
}

class ThemeServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stores are opened before erasing, so that every test begins with no stored theme
        // choice.
        StorageHelper::openStores();
        StorageHelper::erase(kStyleStore);
    }
    // Clears the application-wide style sheet, so the next test does not start under the last
    // theme chosen.
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

TEST_F(ThemeServiceTest, ListsTheFourThemesWithTheirModesInIndexOrder)
{
    const auto &themes = ThemeService::themes();
    ASSERT_EQ(themes.size(), 4u);
    const struct {
        const AppTheme *theme;
        const char *mode;
    } expected[] = {{&AppThemes::lightTheme(), "LIGHT"},
                    {&AppThemes::darkTheme(), "DARK"},
                    {&AppThemes::anotherLightTheme(), "LIGHT"},
                    {&AppThemes::anotherDarkTheme(), "DARK"}};
    for (std::size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(themes[i].name, expected[i].theme) << i;
        EXPECT_EQ(themes[i].mode, QLatin1String(expected[i].mode)) << i;
        // A theme's own darkness must match its listed mode, and the card shadow follows from it:
        // white on a dark theme, gray on a light one.
        EXPECT_EQ(themes[i].name->isDark(), themes[i].mode == QStringLiteral("DARK")) << i;
        EXPECT_EQ(themes[i].name->cardShadow, themes[i].name->isDark() ? QColor(Qt::white) : QColor(Qt::gray)) << i;
    }
    // The two light themes must differ, so the list does not hold one theme twice under two
    // indexes.
    EXPECT_NE(AppThemes::lightTheme().colors.primary, AppThemes::anotherLightTheme().colors.primary);
}

TEST_F(ThemeServiceTest, StoresTheChoiceAndWhetherItIsDark)
{
    const struct {
        int index;
        bool dark;
    } steps[] = {{3, true}, {2, false}, {1, true}, {0, false}};
    for (const auto &step : steps) {
        ThemeService::changeThemeMode(step.index);
        EXPECT_EQ(stored("selectedTheme").toInt(), step.index);
        EXPECT_EQ(stored("isDarkMode"), QVariant(step.dark)) << step.index;
        // Compares addresses, so current() must be the very theme object in the list, not a copy
        // of it.
        EXPECT_EQ(&ThemeService::current(), ThemeService::themes()[std::size_t(step.index)].name);
    }
}

TEST_F(ThemeServiceTest, AnIndexOutsideTheListFailsAndChangesNothing)
{
    // A valid dark choice is stored first, so the checks below can see that each failing call
    // leaves index 1 and the dark theme in place.
    ThemeService::changeThemeMode(1);
    // -1 is below the list, 4 equals its size, and 40 is far past it.
    for (int index : {-1, 4, 40}) {
        EXPECT_THROW(ThemeService::changeThemeMode(index), std::out_of_range) << index;
        EXPECT_EQ(stored("selectedTheme").toInt(), 1);
        EXPECT_EQ(&ThemeService::current(), &AppThemes::darkTheme());
    }
}

TEST_F(ThemeServiceTest, SwitchingRestylesWidgetsThatAreAlreadyOpen)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Members"));
    auto *button = new ui::ProgressButton(200, 45);
    auto *action = new QPushButton(QStringLiteral("Update"));
    action->setProperty("themeRole", QStringLiteral("primary"));
    layout->addWidget(label);
    layout->addWidget(button);
    layout->addWidget(action);
    window.show();

    // The order mixes light and dark themes and never repeats an index, so every step is a real
    // switch.
    for (int index : {0, 3, 1, 2}) {
        ThemeService::changeThemeMode(index);
        // Lets the queued restyle events reach the open widgets before their palettes are read.
        QApplication::processEvents();
        const ui::ColorScheme &colors = ThemeService::themes()[std::size_t(index)].name->colors;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), colors.onSurface) << index;
        EXPECT_EQ(window.palette().color(QPalette::Window), colors.surface) << index;
        EXPECT_EQ(button->idleColor(), colors.secondary) << index;
        EXPECT_EQ(button->idleTextColor(), colors.onSecondary) << index;
        const QImage drawn = action->grab().toImage();
        // Samples the rendered button at the middle of its width, two pixels from the top, where a
        // button with themeRole "primary" is expected to be painted in the primary colour.
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 2).rgb(), colors.primary.rgb()) << index;
    }
}

// Counts the restyling a widget goes through.
class RestyleCounter : public QObject {
public:
    explicit RestyleCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            ++count;
        // Returns false, so the widget still receives every event it counts.
        return false;
    }
};

TEST_F(ThemeServiceTest, ChoosingTheThemeInForceRestylesNothing)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Members"));
    layout->addWidget(label);
    // Theme 1 is chosen and the pending events are processed before the counter is installed, so
    // only changes caused from here on are counted.
    ThemeService::changeThemeMode(1);
    window.show();
    QApplication::processEvents();

    RestyleCounter restyled(*label);
    ThemeService::changeThemeMode(1);
    QApplication::processEvents();
    EXPECT_EQ(restyled.count, 0);
    EXPECT_EQ(stored("selectedTheme"), QVariant(qint64(1)));

    ThemeService::changeThemeMode(2);
    QApplication::processEvents();
    EXPECT_GT(restyled.count, 0);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ThemeService::themes()[2].name->colors.onSurface);
}

}  // namespace

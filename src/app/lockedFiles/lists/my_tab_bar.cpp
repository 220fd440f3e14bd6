/*
 * Draws a list screen's tab bar as one checkable button per tab, at most two, each holding a title
 * label that shrinks to fit. The labels are redrawn from the controller's selected tab and titles
 * whenever those values change or the theme switches. A tap sets selectedTab, reloads the tab
 * through resetThenFetchNewData when reloadOnTap is set, and redraws. m_controllerAlive tracks the
 * controller's selectedTab, so taps and redraws do nothing once it is destroyed.
 */
#include "app/lockedFiles/lists/my_tab_bar.h"

#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ferrowin {
namespace {
// Title labels start at 15 pixels and may shrink down to 8.
constexpr int kTitleSize = 15;
constexpr int kSmallestTitleSize = 8;
}  // namespace

MyTabBar::MyTabBar(TabbedListController &controller, bool reloadOnTap, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_reloadOnTap(reloadOnTap), m_controllerAlive(&controller.selectedTab)
{
    setObjectName(QStringLiteral("myTabBar"));
    setFixedHeight(kPreferredHeight);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // A totalTabs of 2 or more gives two buttons, anything else gives one; with one tab the second
    // slots stay nullptr, and redraw skips them.
    const int tabs = controller.totalTabs >= 2 ? 2 : 1;
    for (int index = 0; index < tabs; ++index) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("tabBarTab%1").arg(index));
        button->setCheckable(true);
        // With auto-exclusivity off, only redraw decides which button is checked, always from
        // selectedTab.
        button->setAutoExclusive(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setProperty("themeRole", QStringLiteral("tab"));
        auto *label = new ui::FitTextLabel(QString(), kTitleSize, kSmallestTitleSize, button);
        label->setAlignment(Qt::AlignCenter);
        // The label lets mouse events through, so a click on the title reaches the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *inside = new QHBoxLayout(button);
        inside->setContentsMargins(8, 0, 8, 0);
        inside->addWidget(label);
        connect(button, &QPushButton::clicked, this, [this, index] { tapped(index); });
        ui::presentAsTab(button, [button] { return button->isChecked(); });
        line->addWidget(button, 1);
        m_buttons[std::size_t(index)] = button;
        m_labels[std::size_t(index)] = label;
    }
    // Both titles are watched even on a one-tab screen; tabs[1] always exists in the controller's
    // array.
    for (state::ObservableBase *value : {static_cast<state::ObservableBase *>(&controller.selectedTab),
                                         static_cast<state::ObservableBase *>(&controller.tab1Title),
                                         static_cast<state::ObservableBase *>(&controller.tab2Title)})
        connect(value, &state::ObservableBase::changed, this, &MyTabBar::redraw);
    // The titles' colours are chosen by selection in the theme shown.
    ThemeService::follow(this, [this](const AppTheme &) { redraw(); });
}

QPushButton *MyTabBar::tabButton(int index) const
{
    return index >= 0 && index < 2 ? m_buttons[std::size_t(index)] : nullptr;
}

ui::FitTextLabel *MyTabBar::tabLabel(int index) const
{
    return index >= 0 && index < 2 ? m_labels[std::size_t(index)] : nullptr;
}

QSize MyTabBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), kPreferredHeight};
}

void MyTabBar::tapped(int index)
{
    if (!m_controllerAlive)
        return;
    m_controller.selectedTab.set(index);
    if (m_reloadOnTap)
        resetThenFetchNewData(m_controller, index);
    // A tap on the selected tab changes no value, but unchecks its button.
    redraw();
}

void MyTabBar::redraw()
{
    if (!m_controllerAlive)
        return;
    for (int index = 0; index < 2; ++index) {
        QPushButton *button = m_buttons[std::size_t(index)];
        if (!button)
            continue;
        // index is 0 or 1 here, so tab(index) always returns a tab.
        const QString title = m_controller.tab(index)->title.get();
        const bool selected = m_controller.selectedTab.get() == index;
        ui::FitTextLabel *label = m_labels[std::size_t(index)];
        label->setText(title);
        const ui::ColorScheme &colors = ThemeService::current().colors;
        label->setTextColor(selected ? colors.onPrimaryContainer : colors.onSurface);
        QFont font = label->font();
        font.setBold(selected);
        label->setFont(font);
        button->setAccessibleName(title);
        button->setChecked(selected);
        // The widget's window title follows the selected tab's title.
        if (selected)
            setWindowTitle(title);
    }
}

}  // namespace ferrowin

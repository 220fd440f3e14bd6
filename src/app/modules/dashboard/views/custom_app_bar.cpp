/*
 * Builds the shell's top bar: the menu button and logo on the left, a tab bar in the middle, and
 * the date box with two round drawer buttons on the right. Each button's click is wired to the
 * matching callback in Actions, and the tab bar reports taps through onTabTap. fitWidth hides and
 * resizes parts by window width. orderTabsAsShown makes keyboard focus move through the bar in its
 * visual order. showDate forwards the day to DateBox.
 */
#include "app/modules/dashboard/views/custom_app_bar.h"

#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/dashboard/views/custom_tab_bar.h"
#include "app/theme/app_responsive.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/keyboard_focus.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::dashboard {
namespace {

constexpr int kSideSpace = 20;
constexpr int kMenuIconSize = 30;
constexpr int kRoundIconSize = 23;
constexpr int kRoundMargin = 4;

// A glyph on a circle of the primary colour, the drawer buttons' look.
QToolButton *roundButton(const QString &name, const QString &label, const ui::Glyph &glyph, QWidget *parent)
{
    QToolButton *button = materialIconButton(name, label, glyph, kRoundIconSize, parent);
    // Room for the glyph, a margin on each side and 8 px of padding: 23 + 2 * 4 + 8 = 39 px.
    const int diameter = kRoundIconSize + 2 * kRoundMargin + 8;
    button->setFixedSize(diameter, diameter);
    button->setProperty("themeRole", QStringLiteral("filled"));
    // With a 39 px button the radius is 39 / 2 - 4 = 15 px inside a 4 px margin, so the 31 px
    // filled area draws as a circle.
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: %1px; margin: %2px; }")
                              .arg(diameter / 2 - kRoundMargin)
                              .arg(kRoundMargin));
    return button;
}

}  // namespace

// Today's day of the month over its month and year.
class DateBox final : public QWidget {
public:
    explicit DateBox(QWidget *parent) : QWidget(parent), m_day(new QLabel(this)), m_monthYear(new QLabel(this))
    {
        setObjectName(QStringLiteral("appBarDate"));
        setFixedSize(75, 42);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#appBarDate { border-radius: 8px; }"));
        m_day->setObjectName(QStringLiteral("appBarDay"));
        m_monthYear->setObjectName(QStringLiteral("appBarMonthYear"));
        QFont dayFont = m_day->font();
        dayFont.setPixelSize(18);
        dayFont.setBold(true);
        m_day->setFont(dayFont);
        m_day->setProperty("themeRole", QStringLiteral("primary"));
        QFont smallFont = m_monthYear->font();
        smallFont.setPixelSize(11);
        m_monthYear->setFont(smallFont);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QLabel *label : {m_day, m_monthYear}) {
            // Plain text keeps the formatted date from being read as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            layout->addWidget(label);
        }
    }

    void showDate(const QString &day)
    {
        m_day->setText(myNowOnlyDateForUser(day));
        m_monthYear->setText(myNowOnlyMonthForUser(day) + QStringLiteral(" - ") + myNowOnlyYearForUser(day));
        // The accessible name joins both labels, the day, a space, then "month - year".
        setAccessibleName(m_day->text() + u' ' + m_monthYear->text());
    }

private:
    QLabel *m_day;
    QLabel *m_monthYear;
};

CustomAppBar::CustomAppBar(ui::TabController *selection, Actions actions, QWidget *parent)
    : QWidget(parent),
      m_menuButton(materialIconButton(QStringLiteral("menuButton"), QStringLiteral("Menu"), theme::icons::menu(),
                                      kMenuIconSize, this)),
      m_logo(new QSvgWidget(QStringLiteral(":/images/logo.svg"), this)),
      m_tabBar(new CustomTabBar(selection, std::move(actions.onTabTap), true, this)),
      m_dateBox(new DateBox(this))
{
    setObjectName(QStringLiteral("customAppBar"));
    setAccessibleName(QStringLiteral("App Bar"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("bar"));
    m_menuButton->setProperty("themeRole", QStringLiteral("primary"));
    ui::markAsWayOut(m_menuButton);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);

    m_logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    m_logo->setObjectName(QStringLiteral("appBarLogo"));
    m_logo->setAccessibleName(QStringLiteral("Logo"));
    QToolButton *notify = m_notify = roundButton(QStringLiteral("notificationButton"), QStringLiteral("Notifications"),
                                                 theme::icons::notifications(), this);
    QToolButton *settings = m_settings =
        roundButton(QStringLiteral("settingsButton"), QStringLiteral("Settings"), theme::icons::settings(), this);
    // Each callback is moved into its connection, so every Actions member is used once here.
    connect(m_menuButton, &QToolButton::clicked, this, std::move(actions.onMenu));
    connect(notify, &QToolButton::clicked, this, std::move(actions.onNotify));
    connect(settings, &QToolButton::clicked, this, std::move(actions.onSettings));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSideSpace, 0, kSideSpace, 0);
    auto *left = new QHBoxLayout;
    left->setSpacing(kSideSpace);
    left->addWidget(m_menuButton);
    left->addWidget(m_logo);
    left->addStretch(1);
    auto *right = new QHBoxLayout;
    right->addStretch(1);
    right->addWidget(m_dateBox);
    right->addWidget(notify);
    right->addWidget(settings);
    // Equal stretch on both sides keeps the tab bar centred whatever the widths of the side
    // groups.
    layout->addLayout(left, 1);
    layout->addWidget(m_tabBar);
    layout->addLayout(right, 1);
}

void CustomAppBar::orderTabsAsShown()
{
    QWidget *previous = m_menuButton;
    // The loop ends when tab(index) returns null, giving the focus chain menu, each tab in order,
    // notifications, settings.
    for (int index = 0; QToolButton *tab = m_tabBar->tab(index); ++index) {
        QWidget::setTabOrder(previous, tab);
        previous = tab;
    }
    QWidget::setTabOrder(previous, m_notify);
    QWidget::setTabOrder(m_notify, m_settings);
}

void CustomAppBar::showDate(const QString &day)
{
    m_dateBox->showDate(day);
}

void CustomAppBar::fitWidth(int windowWidth)
{
    const bool narrow = AppResponsiveWidget::isMobile(windowWidth);
    m_logo->setVisible(!AppResponsiveWidget::isMiniScreen(windowWidth));
    // Narrow windows use a quarter of the width, so 400 px gives a 100 px logo; desktop widths use
    // 150 px and other widths 120 px.
    const int logoWidth = narrow ? windowWidth / 4 : AppResponsiveWidget::isDesktop(windowWidth) ? 150 : 120;
    // The drawing keeps its proportions inside the bar's height.
    m_logo->setFixedSize(logoWidth, kHeight * 3 / 5);
    m_tabBar->setVisible(!narrow);
    // The tab bar takes 47% of the window, so 1200 px gives 564 px; on narrow windows it is hidden
    // instead.
    m_tabBar->setFixedWidth(windowWidth * 47 / 100);
    // The date box is hidden on narrow windows along with the tabs, leaving room for the menu,
    // logo and drawer buttons.
    m_dateBox->setVisible(!narrow);
}

}  // namespace ferrowin::dashboard

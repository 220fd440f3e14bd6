/*
 * Shows the home page as a two-page stack. A skeleton placeholder stands while the controller
 * loads or has no figures yet, and a scrolling grid of figure cards replaces it once data is
 * there. Each change of the loading flag reruns showState, which rebuilds the grid from the latest
 * dashboard data. The day's figures are therefore fixed per load, while the counts and balance
 * cards follow the application's observables on their own. A floating WhatsApp button sits in the
 * bottom-right corner and is placed again on every resize and state change.
 */
#include "app/modules/homePage/views/home_page_view.h"

#include "app/settings/build_settings.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/export/url_helper.h"
#include "app/modules/homePage/controllers/home_page_controller.h"
#include "app/modules/homePage/widgets/analytic_info_card.h"
#include "app/modules/homePage/widgets/bar_chart_users.h"
#include "app/theme/icon_catalogue.h"
#include "platform/state/async.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/responsive_grid.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::homePage {
namespace {

namespace icons = theme::icons;

constexpr int kWhatsAppSize = 34;
// The button's offset from the corner; it is also part of the grid's bottom margin.
constexpr int kFloatingMargin = 16;
constexpr int kWhatsAppSide = 56;
constexpr int kFiguresMargin = 16;

// A figure that follows one of the application's observable values.
template <typename Value, typename Text>
AnalyticInfoCard *followingCard(const QString &title, const ui::Glyph &icon, const state::Observable<Value> &value,
                                Text text, QWidget *parent)
{
    // The card starts with the current text and updates on each change. The card is the
    // connection's context, so the link ends when the card is deleted, but the observable must
    // outlive the card because it is held by reference.
    auto *card = new AnalyticInfoCard({title, text(value.get()), icon}, parent);
    QObject::connect(&value, &state::ObservableBase::changed, card,
                     [card, &value, text] { card->setValue(text(value.get())); });
    return card;
}

QUrl supportChatAddress()
{
    return UrlHelper::webAddress(QUrl(settings::whatsAppChatAddress()), {settings::supportWhatsAppNumber()});
}

}  // namespace

HomePageView::HomePageView(HomePageController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_stack(new QStackedLayout(this)),
      m_skeleton(buildSkeletonLoader()),
      m_figures(new QWidget),
      m_whatsApp(new QToolButton(this))
{
    setObjectName(QStringLiteral("homePageView"));
    setAccessibleName(QStringLiteral("Home Page"));
    m_skeleton->setObjectName(QStringLiteral("homePageSkeleton"));
    m_figures->setObjectName(QStringLiteral("homePageFigures"));
    // The scroll area has no parent until the stack adopts it below.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("homePageScroll"));
    scroll->setWidget(m_figures);
    // Resizable, so the figures take the viewport's width; with the horizontal bar off, the grid
    // must fit that width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The order fixes the indices that showState uses: 0 is the skeleton and 1 is the scroll area.
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(scroll);

    const ui::Glyph whatsApp = icons::whatsApp();
    m_whatsApp->setObjectName(QStringLiteral("whatsAppShare"));
    m_whatsApp->setAccessibleName(QStringLiteral("Connect with us on WhatsApp"));
    m_whatsApp->setToolTip(QStringLiteral("Connect with us on WhatsApp"));
    m_whatsApp->setText(whatsApp.text());
    m_whatsApp->setFont(whatsApp.font(kWhatsAppSize));
    m_whatsApp->setProperty("themeRole", QStringLiteral("floatingButton"));
    m_whatsApp->setFixedSize(kWhatsAppSide, kWhatsAppSide);
    // A Tab stop whether or not the build has a support number, so that a keyboard meets
    // what a mouse sees; without a number there is nobody to chat with, and it says so.
    m_whatsApp->setFocusPolicy(Qt::StrongFocus);
    // The page is one of figures: its focus starts on the frame's tab, not on the chat.
    ui::markAsAside(m_whatsApp);
    // Decided once, at construction; the click handler captures the result by value.
    const bool supported = !settings::supportWhatsAppNumber().isEmpty();
    m_whatsApp->setAccessibleDescription(supported ? QStringLiteral("Opens a WhatsApp chat with our support line")
                                                   : QStringLiteral("Not set up: no support WhatsApp number"));
    // A browser that cannot be opened is the program's uncaught failure, as reported.
    connect(m_whatsApp, &QToolButton::clicked, this, [supported] {
        if (supported)
            async::spawn(UrlHelper::launchInBrowser(supportChatAddress()));
        else
            myMaterialBanner(QStringLiteral("The support chat is not set up: no support WhatsApp number"),
                             BannerType::Info);
    });

    // The first call sets the right page at once, since the controller may already be loading or
    // finished when this view is built.
    connect(&controller.isLoading, &state::ObservableBase::changed, this, [this] { showState(); });
    showState();
}

QList<AnalyticInfoCard *> HomePageView::cards() const
{
    // Searched on each call, so it lists only the cards of the current build.
    return m_figures->findChildren<AnalyticInfoCard *>();
}

void HomePageView::showState()
{
    // Figures show once a load has ended and at least one load has succeeded. After a failed
    // reload that follows a success, the old figures are rebuilt and shown.
    const bool figuresShown = !m_controller.isLoading.get() && m_controller.dashboardData.has_value();
    if (figuresShown)
        buildFigures();
    m_stack->setCurrentIndex(figuresShown ? 1 : 0);
    // Placed and raised again after the stack switches, so the button stays above the visible
    // page.
    placeWhatsApp();
}

// Built afresh from each load's figures; the counts and the balance follow the
// application's values by themselves.
void HomePageView::buildFigures()
{
    // The old layout and every direct child go first, because Qt will not set a second layout on a
    // widget that already has one. The old cards' connections end with them.
    delete m_figures->layout();
    qDeleteAll(m_figures->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const auto &data = *m_controller.dashboardData;
    auto *grid = new ui::ResponsiveGrid(m_figures);
    grid->setObjectName(QStringLiteral("homePageGrid"));
    const auto figure = [this](const QString &title, const ui::Glyph &icon, const QString &value) {
        return new AnalyticInfoCard({title, value, icon}, m_figures);
    };
    grid->addCell(new ui::ThreePart(
        figure(QStringLiteral("Today's Collection"), icons::currencyUsd(), indianPriceFormat(data.todayCollection()))));
    grid->addCell(new ui::ThreePart(
        figure(QStringLiteral("Today's Follow-Ups"), icons::users(), QString::number(data.todayFollowUp()))));
    grid->addCell(new ui::ThreePart(
        figure(QStringLiteral("Total Members"), icons::addressBook(), QString::number(data.totalMembers()))));
    const auto asText = [](const QString &text) { return text; };
    // Each entry points at one of the global controller's observables, so each card keeps
    // following its count after the grid is built.
    const std::tuple<QString, ui::Glyph, const state::Observable<QString> *> counts[] = {
        {QStringLiteral("Active Members"), icons::userCheck(), &m_controller.activeSubsCount()},
        {QStringLiteral("Expiring Members"), icons::userClock(), &m_controller.expiringSubsCount()},
        {QStringLiteral("Expired Members"), icons::userTimesSolid(), &m_controller.expiredSubsCount()},
        {QStringLiteral("In-Active Members"), icons::userSlash(), &m_controller.nonActiveSubsCount()},
    };
    for (const auto &[title, glyph, count] : counts)
        grid->addCell(new ui::FourPart(followingCard(title, glyph, *count, asText, m_figures)));
    // The chart is made anew from each load's visit data; the previous chart was deleted with the
    // old children above.
    m_visits = new Users(data.visitGraph(), m_figures);
    grid->addCell(new ui::OnePart(m_visits));
    // The balance is a number, so it gets its own conversion to text.
    grid->addCell(new ui::TwoPart(followingCard(
        QStringLiteral("Whatsapp Balance"), icons::whatsApp(), m_controller.whatsAppBalance(),
        [](qint64 balance) { return QString::number(balance); }, m_figures)));
    // With these constants, the margins are 16 on three sides and 56 + 16 + 16 = 88 at the bottom.
    auto *column = new QVBoxLayout(m_figures);
    // Room under the last figure, so that it scrolls clear of the floating chat button.
    column->setContentsMargins(kFiguresMargin, kFiguresMargin, kFiguresMargin,
                               kWhatsAppSide + kFloatingMargin + kFiguresMargin);
    column->addWidget(grid);
    column->addStretch(1);
}

void HomePageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, so width() and height() already hold the new size.
    placeWhatsApp();
}

void HomePageView::placeWhatsApp()
{
    // For example, in an 800×600 view the 56-pixel button goes to (800 − 56 − 16, 600 − 56 − 16) =
    // (728, 528).
    m_whatsApp->move(width() - m_whatsApp->width() - kFloatingMargin,
                     height() - m_whatsApp->height() - kFloatingMargin);
    // The stacked pages are children of this widget as well, so the button is raised above them.
    m_whatsApp->raise();
}

}  // namespace ferrowin::homePage

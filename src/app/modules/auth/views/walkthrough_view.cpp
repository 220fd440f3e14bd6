/*
 * Shows the introduction pages in a swipe pager, with an animated row of dots, a round Next arrow
 * and, on the last page only, a Get Started button. The controller's currentPage drives
 * everything. A swipe is reported through onPageChanged and Next calls nextPage; each change of
 * currentPage then calls showPage, which moves the pager, swaps the two buttons together with
 * their focus, and announces the new text. DotIndicator takes its dot list from the controller and
 * blends the old sizes and colours into the new ones over 150 ms. resizeEvent sets the pager, the
 * pictures and the gaps to fixed shares of the window's height.
 */
#include "app/modules/auth/views/walkthrough_view.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/auth/controllers/walkthrough_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/swipe_pager.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace ferrowin {
namespace {

constexpr int kDotsHeight = 40;
constexpr int kDotGap = 4;
constexpr int kArrowSide = 50;
constexpr int kDotChangeMs = 150;

// The page dots; a change of page grows and shrinks them over a short moment.
class DotIndicator : public QWidget {
public:
    DotIndicator(WalkthroughController &controller, QWidget *parent)
        : QWidget(parent), m_controller(controller), m_change(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("walkthroughDots"));
        setFixedHeight(kDotsHeight);
        m_shown = m_controller.buildDotIndicator();
        // m_from starts equal to m_shown, so the first paint shows the dots at rest with no blend.
        m_from = m_shown;
        m_change->setDuration(kDotChangeMs);
        m_change->setStartValue(0.0);
        m_change->setEndValue(1.0);
        connect(m_change, &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(&m_controller.currentPage, &state::ObservableBase::changed, this, [this] {
            // The blend restarts from what is on screen at that moment, so a change that arrives
            // mid-animation continues from the half-way dots instead of jumping.
            m_from = shownNow();
            m_shown = m_controller.buildDotIndicator();
            // Stopping first makes start() begin again at 0 even while the animation is running.
            m_change->stop();
            m_change->start();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QList<WalkthroughController::Dot> dots = shownNow();
        double total = 0;
        // Each dot takes its side plus one gap on each side, and the row starts at half of the
        // leftover width. For example, with a width of 200 and sides 8, 8 and 16, the total is 16
        // + 16 + 24 = 56 and x starts at 72.
        for (const auto &dot : dots)
            total += dot.side + 2 * kDotGap;
        double x = (width() - total) / 2;
        for (const auto &dot : dots) {
            painter.setBrush(dot.color);
            // Each dot is centred vertically; a side of 16 in the 40-high strip starts at y = 12.
            painter.drawEllipse(QRectF(x + kDotGap, (height() - dot.side) / 2.0, dot.side, dot.side));
            x += dot.side + 2 * kDotGap;
        }
    }

private:
    QList<WalkthroughController::Dot> shownNow() const
    {
        // When no animation is running, t is 1 and the target dots are drawn unchanged.
        const double t = m_change->state() == QAbstractAnimation::Running ? m_change->currentValue().toDouble() : 1.0;
        QList<WalkthroughController::Dot> dots;
        for (int i = 0; i < m_shown.size(); ++i) {
            // A dot with no earlier counterpart starts at its target, and dots that exist only in
            // m_from are dropped, because the loop runs over m_shown.
            const auto &from = m_from.value(i, m_shown[i]);
            const auto &to = m_shown[i];
            // fromRgbF is given no alpha, so the blended colour is fully opaque.
            const QColor color = QColor::fromRgbF(from.color.redF() + (to.color.redF() - from.color.redF()) * t,
                                                  from.color.greenF() + (to.color.greenF() - from.color.greenF()) * t,
                                                  from.color.blueF() + (to.color.blueF() - from.color.blueF()) * t);
            // The side is rounded to the nearest whole number: half-way from 8 to 13 gives 10.5,
            // which becomes 11.
            dots.append({int(from.side + (to.side - from.side) * t + 0.5), color});
        }
        return dots;
    }

    WalkthroughController &m_controller;
    QVariantAnimation *m_change;
    QList<WalkthroughController::Dot> m_shown;
    QList<WalkthroughController::Dot> m_from;
};

}  // namespace

WalkthroughView::WalkthroughView(WalkthroughController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("walkthroughView"));
    setAccessibleName(QStringLiteral("Walkthrough"));
    const ui::ColorScheme &colors = ThemeService::current().colors;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);

    m_pager = new ui::SwipePager(this);
    m_pager->setObjectName(QStringLiteral("walkthroughPages"));
    int index = 0;
    // Each page is a gap, the picture, the wrapped title and a stretch. The gaps and pictures are
    // kept so that resizeEvent can size them, and the page names count up from walkthroughPage0.
    for (const WalkthroughController::Page &content : WalkthroughController::pages()) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("walkthroughPage%1").arg(index++));
        auto *pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        auto *gap = new QWidget(page);
        m_imageGaps.append(gap);
        pageColumn->addWidget(gap);
        QLabel *image = artImage(content.image, page);
        // A picture of what the text under it says: the text is read, the picture is not.
        ui::presentAsDecoration(image);
        m_images.append(image);
        pageColumn->addWidget(image);
        QLabel *text = styledLabel(content.text, 25, true, colors.primary, page);
        text->setObjectName(QStringLiteral("walkthroughText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);  // a narrow window breaks a long title instead of cutting it
        pageColumn->addWidget(text);
        pageColumn->addStretch(1);
        m_pager->addPage(page);
    }
    column->addWidget(m_pager);
    m_dots = new DotIndicator(controller, this);
    column->addWidget(m_dots);
    column->addStretch(1);

    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("walkthroughNext"));
    m_next->setAccessibleName(QStringLiteral("Next"));
    const ui::Glyph arrow = theme::icons::arrowForward();
    m_next->setText(arrow.text());
    m_next->setFont(arrow.font(24));
    m_next->setFixedSize(kArrowSide, kArrowSide);
    m_next->setProperty("themeRole", QStringLiteral("filled"));
    // A radius of half the side turns the 50 px square into a circle.
    m_next->setStyleSheet(QStringLiteral("QToolButton { border-radius: %1px; }").arg(kArrowSide / 2));
    column->addWidget(m_next, 0, Qt::AlignHCenter);

    m_getStarted = new RmButton(
        QStringLiteral("Get Started"), [&controller] { controller.getStarted(); }, controller.buttonState(),
        theme::icons::send(), 300, this);
    m_getStarted->setObjectName(QStringLiteral("getStartedButton"));
    m_getStarted->setAccessibleName(QStringLiteral("Get Started"));
    column->addWidget(m_getStarted, 0, Qt::AlignHCenter);

    // The pager and the buttons never change the page themselves; they report to the controller,
    // and the change in currentPage comes back through showPage.
    connect(m_next, &QToolButton::clicked, this, [&controller] { controller.nextPage(); });
    connect(m_pager, &ui::SwipePager::currentChanged, this,
            [&controller](int page) { controller.onPageChanged(page); });
    connect(&controller.currentPage, &state::ObservableBase::changed, this,
            [this] { showPage(m_controller.currentPage.get()); });
    // This first call runs while m_shownPage is -1, so it sets up the buttons for the starting
    // page without an announcement.
    showPage(controller.currentPage.get());
}

void WalkthroughView::showPage(int index)
{
    // turned is false on the first call and when the same page is shown again, so only a real move
    // is spoken.
    const bool turned = m_shownPage >= 0 && index != m_shownPage;
    m_shownPage = index;
    m_pager->animateToPage(index);
    // Get Started appears only for kLastPage; every other index shows Next.
    const bool last = index == WalkthroughController::kLastPage;
    // The button that gives way hands its focus to the one that takes its place, so that
    // the keys go on where they were pressed instead of falling to the window.
    const bool handOver = last ? m_next->hasFocus() : m_getStarted->button()->hasFocus();
    m_next->setVisible(!last);
    m_getStarted->setVisible(last);
    if (handOver) {
        QWidget *coming = last ? static_cast<QWidget *>(m_getStarted->button()) : m_next;
        coming->setFocus(Qt::TabFocusReason);
    }
    // The focus stays on the button pressed, so a reader would not say what the new page
    // shows; it is spoken here.
    if (turned) {
        // For an index outside the list, value() returns an empty Page, so the text announced is
        // empty.
        const QString text = WalkthroughController::pages().value(index).text;
        ui::announceText(this, text.simplified());
    }
}

void WalkthroughView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = event->size().height();
    // For a height of 800, the pager gets 560, each picture is 240 high at full width, and each
    // gap is 80; integer division drops any remainder.
    m_pager->setFixedHeight(height * 70 / 100);
    for (QLabel *image : m_images)
        image->setFixedSize(event->size().width(), height * 30 / 100);
    for (QWidget *gap : m_imageGaps)
        gap->setFixedHeight(height * 10 / 100);
}

}  // namespace ferrowin

/*
 * Builds the missing-page screen: a centred title, a decorative picture and a button that opens
 * the shell's home page. They are laid out in an inner page widget, which is wrapped edge to edge
 * inside this view. resizeEvent keeps the button and the picture within the width left inside the
 * two margins.
 */
#include "app/modules/waiting/views/not_found_view.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/routes/app_routes.h"
#include "app/theme/start_pages.h"
#include "platform/ui/accessibility.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

constexpr QSize kImageSize(350, 262);
constexpr int kMargin = 10;

}  // namespace

NotFoundView::NotFoundView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundView"));
    setAccessibleName(QStringLiteral("Not Found"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    QLabel *title = styledLabel(QStringLiteral("Well, this is awkward...Page Not Found"), 18, true, {}, page);
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addStretch(1);
    m_image = artImage(QStringLiteral(":/images/error.svg"), page);
    m_image->setObjectName(QStringLiteral("notFoundImage"));
    // The title says what the picture shows.
    ui::presentAsDecoration(m_image);
    // Starting size only; the first resize event recomputes it from the window width.
    m_image->setFixedSize(kImageSize);
    column->addWidget(m_image, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_home = new QPushButton(QStringLiteral("Let's Head back - Home Page"), page);
    m_home->setObjectName(QStringLiteral("homePageButton"));
    m_home->setAccessibleName(m_home->text());
    m_home->setProperty("themeRole", QStringLiteral("primary"));
    column->addWidget(m_home, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WrapPageWithUnfocusSafeArea(true, page, this));
    // With no navigator registered, the click does nothing.
    connect(m_home, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::DASHBOARD_HOME_PAGE);
    });
}

void NotFoundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // room is the width inside the layout's two 10-pixel margins. For a 600-pixel window, room is
    // 580 and the button takes 300 (half), unless its text needs more. For a 300-pixel window with
    // a 220-pixel hint, it takes 220, capped at room 280.
    const int room = event->size().width() - 2 * kMargin;
    // Half the window, never narrower than its words; the picture shrinks on a narrow one.
    m_home->setFixedWidth(std::min(room, std::max(event->size().width() / 2, m_home->sizeHint().width())));
    // The picture keeps its 350 by 262 proportion within min(room, 350) by 262. At room 280 it
    // becomes 280 by 209; from room 350 up it stays full size.
    m_image->setFixedSize(
        kImageSize.scaled(std::min(room, kImageSize.width()), kImageSize.height(), Qt::KeepAspectRatio));
}

}  // namespace ferrowin

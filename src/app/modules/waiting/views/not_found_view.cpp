#include "app/modules/waiting/views/not_found_view.h"

#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/routes/app_routes.h"
#include "app/theme/start_pages.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ferrowin {

NotFoundView::NotFoundView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundView"));
    setAccessibleName(QStringLiteral("Not Found"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QLabel *title = styledLabel(QStringLiteral("Well, this is awkward...Page Not Found"), 18, true, {}, page);
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addStretch(1);
    QLabel *image = artImage(QStringLiteral(":/images/error.svg"), page);
    image->setObjectName(QStringLiteral("notFoundImage"));
    image->setFixedSize(350, 262);
    column->addWidget(image, 0, Qt::AlignHCenter);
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
    connect(m_home, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::DASHBOARD_HOME_PAGE);
    });
}

void NotFoundView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_home->setFixedWidth(event->size().width() / 2);
}

}  // namespace ferrowin

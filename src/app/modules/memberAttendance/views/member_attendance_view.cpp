#include "app/modules/memberAttendance/views/member_attendance_view.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/fit_text_label.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::memberAttendance {

MemberAttendanceView::MemberAttendanceView(MemberAttendanceController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("memberAttendanceView"));
    setAccessibleName(QStringLiteral("Member Attendance"));
    m_stack->addWidget(buildSkeletonLoader());
    connect(&controller.isPageLoading, &state::ObservableBase::changed, this, [this] {
        if (!m_controller.isPageLoading.get())
            showPage();
    });
    if (!controller.isPageLoading.get())
        showPage();
}

void MemberAttendanceView::showPage()
{
    if (m_list)
        return;
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("memberAttendancePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QHBoxLayout;
    appBar->setContentsMargins(4, 4, 4, 4);
    m_back = materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, page);
    m_title = new ui::FitTextLabel(m_controller.tab1Title.get(), 20, 8, page);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAccessibleName(m_controller.tab1Title.get());
    m_title->setAlignment(Qt::AlignCenter);
    appBar->addWidget(m_back);
    appBar->addWidget(m_title, 1);
    // As wide as the arrow, so that the title stands in the middle of the bar.
    appBar->addSpacing(m_back->sizeHint().width());
    column->addLayout(appBar);

    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    m_list->setParent(page);
    column->addWidget(m_list, 1);
    connect(m_back, &QToolButton::clicked, this, [this] { m_controller.goBack(); });
    connect(&m_controller.tab1Title, &state::ObservableBase::changed, this, [this] {
        m_title->setText(m_controller.tab1Title.get());
        m_title->setAccessibleName(m_controller.tab1Title.get());
    });

    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

}  // namespace ferrowin::memberAttendance

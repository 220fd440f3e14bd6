/*
 * Hosts the attendance page in a stacked layout. showAfterPageLoading shows the loading state
 * while the controller's isPageLoading flag holds, then calls showPage. showPage builds the app
 * bar and the list of marks once and makes that page current.
 */
#include "app/modules/memberAttendance/views/member_attendance_view.h"

#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/members/member_list_page.h"
#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"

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
    showAfterPageLoading(this, m_stack, controller.isPageLoading, [this] { showPage(); });
}

void MemberAttendanceView::showPage()
{
    // The guard keeps a second page from being stacked if the loaded callback fires again.
    if (m_list)
        return;
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("memberAttendancePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *appBar = new QHBoxLayout;
    appBar->setContentsMargins(4, 4, 4, 4);
    // The back action goes to controller.goBack. The bar's back button and title are kept so the
    // accessors can return them.
    const MemberPageBar bar = addMemberPageBar(appBar, page, m_controller, true, [this] { m_controller.goBack(); });
    m_back = bar.back;
    m_title = bar.title;
    column->addLayout(appBar);

    // The area is made without a parent and then reparented into the page.
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    m_list->setParent(page);
    // Stretch 1 gives the list all the height the app bar leaves.
    column->addWidget(m_list, 1);

    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

}  // namespace ferrowin::memberAttendance

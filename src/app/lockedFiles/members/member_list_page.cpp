/*
 * Builds the frame of a member sub-page in two stages inside one stacked layout. A skeleton goes
 * in first, and the real scaffold is built only once the loading flag is clear. The scaffold holds
 * the app bar from addMemberPageBar, the single list and the floating add button. The controller
 * is held by reference and the loading flag is captured by reference, so both must outlive the
 * page. The title stays bound to the controller's tab-1 title through its changed signal.
 */
#include "app/lockedFiles/members/member_list_page.h"

#include "app/lockedFiles/lists/add_new_button.h"
#include "platform/ui/keyboard_focus.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

void showAfterPageLoading(QWidget *page, QStackedLayout *stack, const state::Observable<bool> &isPageLoading,
                          std::function<void()> showPage)
{
    // The first widget added to an empty QStackedLayout becomes current, so the skeleton shows
    // until showPage adds and selects the real page.
    stack->addWidget(buildSkeletonLoader());
    // A page that comes after its load was shown as a skeleton: the focus moves into it.
    QObject::connect(&isPageLoading, &state::ObservableBase::changed, page, [page, &isPageLoading, showPage] {
        if (!isPageLoading.get()) {
            showPage();
            ui::focusPageBuiltLate(page);
        }
    });
    // A page whose data is already loaded is built at once, without the late focus move.
    if (!isPageLoading.get())
        showPage();
}

MemberPageBar addMemberPageBar(QHBoxLayout *bar, QWidget *parent, TabbedListController &controller, bool namedTitle,
                               std::function<void()> onBack)
{
    QToolButton *back =
        materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, parent);
    auto *title = new ui::FitTextLabel(controller.tab1Title.get(), 20, 8, parent);
    title->setObjectName(QStringLiteral("pageTitle"));
    // The label's window title carries the same text and is kept in step by the connection below.
    title->setWindowTitle(controller.tab1Title.get());
    ui::markAsWayOut(back);
    if (namedTitle)
        title->setAccessibleName(controller.tab1Title.get());
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    // As wide as the arrow, so that the title stands in the middle.
    bar->addSpacing(back->sizeHint().width());
    // onBack is moved into the slot; an empty function makes the arrow do nothing.
    QObject::connect(back, &QToolButton::clicked, parent, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    // The title label is the context, so this update stops once the label is gone; text, window
    // title and, when namedTitle is set, accessible name all follow the tab title.
    QObject::connect(&controller.tab1Title, &state::ObservableBase::changed, title, [&controller, title, namedTitle] {
        title->setText(controller.tab1Title.get());
        title->setWindowTitle(controller.tab1Title.get());
        if (namedTitle)
            title->setAccessibleName(controller.tab1Title.get());
    });
    return {back, title};
}

MemberListPage::MemberListPage(TabbedListController &controller, const state::Observable<bool> &isPageLoading,
                               std::function<void()> onBack, QWidget *parent, MemberPageFrame frame)
    : QWidget(parent),
      m_controller(controller),
      m_onBack(std::move(onBack)),
      m_frame(std::move(frame)),
      m_stack(new QStackedLayout(this))
{
    showAfterPageLoading(this, m_stack, isPageLoading, [this] { showPage(); });
}

void MemberListPage::showPage()
{
    // m_body is set only by this method, so a second "loaded" signal cannot build a second
    // scaffold.
    if (m_body)
        return;
    auto *scaffold = new ui::Scaffold(this);
    scaffold->setObjectName(m_frame.namePrefix + QStringLiteral("Scaffold"));
    if (m_frame.scaffoldKey)
        m_frame.scaffoldKey->attach(scaffold);

    auto *appBar = new QWidget;
    appBar->setObjectName(m_frame.namePrefix + QStringLiteral("AppBar"));
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(4, 0, 4, 0);
    // m_onBack is passed by value, so the page keeps its own copy for later rebuilds of nothing
    // else to consume.
    const MemberPageBar content = addMemberPageBar(bar, appBar, m_controller, m_frame.namedTitle, m_onBack);
    m_back = content.back;
    m_title = content.title;
    scaffold->setAppBar(appBar, 56);

    m_body = new QWidget;
    m_body->setObjectName(m_frame.namePrefix + QStringLiteral("Body"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    bodyLayout->addWidget(m_list);
    scaffold->setBody(m_body);

    // Parented to the body rather than put in its layout, so it floats over the list. Pressing it
    // prepares the form in New mode for whichever tab is selected at that moment.
    m_addNew = new AddNewButton(m_controller, m_body, [this] {
        prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get());
    });

    // The scaffold goes after the skeleton, which stays in the stack behind it; setCurrentWidget
    // makes the scaffold the visible one.
    m_stack->addWidget(scaffold);
    m_stack->setCurrentWidget(scaffold);
}

}  // namespace ferrowin

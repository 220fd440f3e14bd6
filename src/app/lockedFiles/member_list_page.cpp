/*
 * Shows a skeleton until the loading flag clears, then builds the real page once and switches the
 * stack to it. The real page has an app bar with a back arrow and the live tab-1 title, the single
 * list, and the floating add button. The accessors return null until the page has been built.
 */
#include "app/lockedFiles/member_list_page.h"

#include "app/lockedFiles/add_new_button.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/form_helpers.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

// isPageLoading is held by reference and must outlive the page. The skeleton is the stack's first
// page.
MemberListPage::MemberListPage(TabbedListController &controller, const state::Observable<bool> &isPageLoading,
                               std::function<void()> onBack, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_isPageLoading(isPageLoading),
      m_onBack(std::move(onBack)),
      m_stack(new QStackedLayout(this))
{
    m_stack->addWidget(buildSkeletonLoader());
    // Only a change to false builds the page. If loading becomes true again later, the skeleton
    // does not come back.
    connect(&isPageLoading, &state::ObservableBase::changed, this, [this] {
        if (!m_isPageLoading.get())
            showPage();
    });
    if (!isPageLoading.get())
        showPage();
}

void MemberListPage::showPage()
{
    // m_body being set marks the page as built, so a repeated call does nothing.
    if (m_body)
        return;
    auto *scaffold = new ui::Scaffold(this);
    scaffold->setObjectName(QStringLiteral("memberPageScaffold"));

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("memberPageAppBar"));
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(4, 0, 4, 0);
    m_back = materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, appBar);
    // The title starts from the current tab1Title, and the connection below keeps it up to date.
    m_title = new ui::FitTextLabel(m_controller.tab1Title.get(), 20, 8, appBar);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    // As wide as the arrow, so that the title stands in the middle.
    bar->addSpacing(m_back->sizeHint().width());
    scaffold->setAppBar(appBar, 56);
    // onBack is checked when the arrow is clicked, so an empty callback makes the arrow do
    // nothing.
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_onBack)
            m_onBack();
    });
    connect(&m_controller.tab1Title, &state::ObservableBase::changed, this,
            [this] { m_title->setText(m_controller.tab1Title.get()); });

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("memberPageBody"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    bodyLayout->addWidget(m_list);
    scaffold->setBody(m_body);

    // At click time this opens a form for a new record in whichever tab is selected.
    m_addNew = new AddNewButton(m_controller, m_body, [this] {
        prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get());
    });

    // The skeleton stays in the stack but is no longer shown.
    m_stack->addWidget(scaffold);
    m_stack->setCurrentWidget(scaffold);
}

}  // namespace ferrowin

#include "app/modules/memberAccounts/views/member_accounts_view.h"

#include "app/lockedFiles/add_new_button.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/form_helpers.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/skeleton.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::memberAccounts {

MemberAccountsView::MemberAccountsView(MemberAccountsController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("memberAccountsView"));
    setAccessibleName(QStringLiteral("Member Accounts"));
    m_stack->addWidget(buildSkeletonLoader());
    connect(&controller.isPageLoading, &state::ObservableBase::changed, this, [this] {
        if (!m_controller.isPageLoading.get())
            showPage();
    });
    if (!controller.isPageLoading.get())
        showPage();
}

void MemberAccountsView::showPage()
{
    if (m_body)
        return;
    auto *scaffold = new ui::Scaffold(this);
    scaffold->setObjectName(QStringLiteral("memberAccountsScaffold"));
    m_controller.scaffoldKey.attach(scaffold);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("memberAccountsAppBar"));
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(4, 0, 4, 0);
    QToolButton *back =
        materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, appBar);
    auto *title = new ui::FitTextLabel(m_controller.tab1Title.get(), 20, 8, appBar);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setAccessibleName(m_controller.tab1Title.get());
    title->setAlignment(Qt::AlignCenter);
    connect(&m_controller.tab1Title, &state::ObservableBase::changed, title, [this, title] {
        title->setText(m_controller.tab1Title.get());
        title->setAccessibleName(m_controller.tab1Title.get());
    });
    bar->addWidget(back);
    bar->addWidget(title, 1);
    // As wide as the arrow, so that the title stands in the middle.
    bar->addSpacing(back->sizeHint().width());
    scaffold->setAppBar(appBar, 56);
    connect(back, &QToolButton::clicked, this, [this] { m_controller.goBack(); });

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("memberAccountsBody"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    bodyLayout->addWidget(m_list);
    scaffold->setBody(m_body);
    m_addNew = new AddNewButton(m_controller, m_body,
                                [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });

    m_stack->addWidget(scaffold);
    m_stack->setCurrentWidget(scaffold);
}

}  // namespace ferrowin::memberAccounts

#include "app/modules/memberAccounts/views/member_accounts_view.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/skeleton.h"

#include <QEvent>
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
    bodyLayout->setContentsMargins(0, 0, 0, kAddButtonSize + 2 * kAddButtonMargin);
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    bodyLayout->addWidget(m_list);
    m_body->installEventFilter(this);
    scaffold->setBody(m_body);

    const ui::Glyph add = theme::icons::add();
    m_addNew = new QToolButton(m_body);
    m_addNew->setObjectName(QStringLiteral("addNewButton"));
    m_addNew->setAccessibleName(QStringLiteral("Add New"));
    m_addNew->setToolTip(QStringLiteral("Add New"));
    m_addNew->setFont(add.font(34));
    m_addNew->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addNew, &QToolButton::clicked, this,
            [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });
    connect(&m_controller.isLoadingTab1, &state::ObservableBase::changed, this, &MemberAccountsView::followLoading);

    m_stack->addWidget(scaffold);
    m_stack->setCurrentWidget(scaffold);
    followLoading();
    placeAddButton();
}

void MemberAccountsView::followLoading()
{
    const bool loading = m_controller.isLoadingTab1.get();
    const ui::ColorScheme &colors = ThemeService::current().colors;
    // While the list loads the button is a grey placeholder that does nothing.
    m_addNew->setEnabled(!loading);
    m_addNew->setText(loading ? QString() : theme::icons::add().text());
    m_addNew->setStyleSheet(QStringLiteral("QToolButton#addNewButton { background-color: %1; color: %2; border: none; "
                                           "border-radius: 16px; }")
                                .arg((loading ? colors.surfaceVariant : colors.primaryContainer).name(),
                                     colors.onPrimaryContainer.name()));
}

void MemberAccountsView::placeAddButton()
{
    if (!m_addNew)
        return;
    m_addNew->move(m_body->width() - kAddButtonSize - kAddButtonMargin,
                   m_body->height() - kAddButtonSize - kAddButtonMargin);
    m_addNew->raise();
}

bool MemberAccountsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::memberAccounts

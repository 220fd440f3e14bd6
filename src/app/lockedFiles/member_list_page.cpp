#include "app/lockedFiles/member_list_page.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/form_helpers.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

MemberListPage::MemberListPage(TabbedListController &controller, const state::Observable<bool> &isPageLoading,
                               std::function<void()> onBack, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_isPageLoading(isPageLoading),
      m_onBack(std::move(onBack)),
      m_stack(new QStackedLayout(this))
{
    m_stack->addWidget(buildSkeletonLoader());
    connect(&isPageLoading, &state::ObservableBase::changed, this, [this] {
        if (!m_isPageLoading.get())
            showPage();
    });
    if (!isPageLoading.get())
        showPage();
}

void MemberListPage::showPage()
{
    if (m_body)
        return;
    auto *scaffold = new ui::Scaffold(this);
    scaffold->setObjectName(QStringLiteral("memberPageScaffold"));

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("memberPageAppBar"));
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(4, 0, 4, 0);
    m_back = materialIconButton(QStringLiteral("backButton"), QStringLiteral("Back"), theme::icons::arrowBack(), 24, appBar);
    m_title = new ui::FitTextLabel(m_controller.tab1Title.get(), 20, 8, appBar);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_back);
    bar->addWidget(m_title, 1);
    // As wide as the arrow, so that the title stands in the middle.
    bar->addSpacing(m_back->sizeHint().width());
    scaffold->setAppBar(appBar, 56);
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
    bodyLayout->setContentsMargins(0, 0, 0, kAddButtonSize + 2 * kAddButtonMargin);
    m_list = new SinglePageDisplayArea(m_controller, false, false, {}, {});
    bodyLayout->addWidget(m_list);
    m_body->installEventFilter(this);
    scaffold->setBody(m_body);

    m_addNew = new QToolButton(m_body);
    m_addNew->setObjectName(QStringLiteral("addNewButton"));
    m_addNew->setAccessibleName(QStringLiteral("Add New"));
    m_addNew->setToolTip(QStringLiteral("Add New"));
    m_addNew->setFont(theme::icons::add().font(34));
    m_addNew->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addNew, &QToolButton::clicked, this,
            [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });
    connect(&m_controller.isLoadingTab1, &state::ObservableBase::changed, this, &MemberListPage::followLoading);

    m_stack->addWidget(scaffold);
    m_stack->setCurrentWidget(scaffold);
    followLoading();
    placeAddButton();
}

void MemberListPage::followLoading()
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

void MemberListPage::placeAddButton()
{
    m_addNew->move(m_body->width() - kAddButtonSize - kAddButtonMargin,
                   m_body->height() - kAddButtonSize - kAddButtonMargin);
    m_addNew->raise();
}

bool MemberListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize && m_addNew)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin

#include "app/modules/packPayments/views/pack_payments_view.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/my_tab_bar.h"
#include "app/lockedFiles/record_form.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/theme/icon_fonts.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::packPayments {
namespace {

// Material Icons code points.
constexpr char32_t kFilterIcon = 0xE152;  // "filter_list"
constexpr char32_t kAddIcon = 0xE145;     // "add"
constexpr char32_t kClearIcon = 0xE14C;   // "clear"

constexpr int kFiltersWidth = 300;

}  // namespace

PackPaymentsView::PackPaymentsView(PackPaymentsController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_scaffold(new ui::Scaffold(this)),
      m_tabBar(new MyTabBar(controller, true)),
      m_body(new QWidget),
      m_tabs(new QStackedWidget(m_body)),
      m_packages(new MyTab1DisplayArea(controller, true, true, theme::icons::materialIcons(kFilterIcon),
                                       [&controller] {
                                           if (ui::Scaffold *frame = controller.scaffoldKey.currentState())
                                               frame->endDrawer().open();
                                       })),
      m_methods(new MyTab2DisplayArea(controller, true, false, {}, {})),
      m_addNew(new QToolButton(m_body))
{
    setObjectName(QStringLiteral("packPaymentsView"));
    setAccessibleName(QStringLiteral("Pack & Payment"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("packPaymentsScaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    m_tabs->setObjectName(QStringLiteral("packPaymentsTabs"));
    m_tabs->addWidget(m_packages);
    m_tabs->addWidget(m_methods);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_tabs);
    m_body->installEventFilter(this);
    m_scaffold->setBody(m_body);
    m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
    m_scaffold->endDrawer().setContent(buildFilters());
    controller.scaffoldKey.attach(m_scaffold);

    const ui::Glyph add = theme::icons::materialIcons(kAddIcon);
    m_addNew->setObjectName(QStringLiteral("addNewButton"));
    m_addNew->setAccessibleName(QStringLiteral("Add New"));
    m_addNew->setToolTip(QStringLiteral("Add New"));
    m_addNew->setText(add.text());
    m_addNew->setFont(add.font(34));
    m_addNew->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addNew, &QToolButton::clicked, this,
            [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });

    connect(&controller.selectedTab, &state::ObservableBase::changed, this, [this] {
        showSelectedTab();
        followLoading();
    });
    for (state::Observable<bool> *loading : {&controller.isLoadingTab1, &controller.isLoadingTab2})
        connect(loading, &state::ObservableBase::changed, this, &PackPaymentsView::followLoading);
    if (GlobalController *global = GlobalController::find())
        connect(&global->durationUnitFilter, &state::ObservableBase::changed, this,
                &PackPaymentsView::showDurationUnit);
    showSelectedTab();
    followLoading();
    placeAddButton();
}

QWidget *PackPaymentsView::buildFilters()
{
    auto *filters = new FiltersPanel;
    QVBoxLayout *column = filters->column();

    QList<forms::DropDownField::Item> units;
    for (const QString &unit : PackPaymentsController::kDurationUnits)
        units.append({unit, unit});
    m_durationUnit = new forms::DropDownField(QStringLiteral("filter1DurationUnit"), QStringLiteral("Package Duration"),
                                              {}, filters);
    m_durationUnit->setObjectName(QStringLiteral("filter1DurationUnit"));
    m_durationUnit->setItems(units);
    QToolButton *clear = materialIconButton(QStringLiteral("filter1DurationUnitClear"), QStringLiteral("Clear"),
                                            theme::icons::materialIcons(kClearIcon), 20, filters);
    auto *choice = new QHBoxLayout;
    choice->addWidget(m_durationUnit, 1);
    choice->addWidget(clear, 0, Qt::AlignBottom);
    column->addLayout(choice);
    column->addStretch(1);

    connect(m_durationUnit->comboBox(), &QComboBox::activated, this,
            [this] { m_controller.chooseDurationUnit(m_durationUnit->value().toString()); });
    connect(clear, &QToolButton::clicked, this, [this] {
        m_durationUnit->setValue(QVariant());
        m_controller.chooseDurationUnit(QString());
        // The filter in force shows, also when it was "Months" already.
        showDurationUnit();
    });
    showDurationUnit();
    return filters;
}

void PackPaymentsView::showSelectedTab()
{
    m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0);
}

void PackPaymentsView::followLoading()
{
    const bool loading =
        m_controller.selectedTab.get() == 1 ? m_controller.isLoadingTab2.get() : m_controller.isLoadingTab1.get();
    const ui::ColorScheme &colors = ThemeService::current().colors;
    // While the shown tab loads the button is a grey placeholder that does nothing.
    m_addNew->setEnabled(!loading);
    m_addNew->setText(loading ? QString() : theme::icons::materialIcons(kAddIcon).text());
    m_addNew->setStyleSheet(QStringLiteral("QToolButton#addNewButton { background-color: %1; color: %2; border: none; "
                                           "border-radius: 16px; }")
                                .arg((loading ? colors.surfaceVariant : colors.primaryContainer).name(),
                                     colors.onPrimaryContainer.name()));
}

void PackPaymentsView::showDurationUnit()
{
    if (const GlobalController *global = GlobalController::find(); global && m_durationUnit)
        m_durationUnit->setValue(global->durationUnitFilter.get());
}

void PackPaymentsView::placeAddButton()
{
    m_addNew->move(m_body->width() - kAddButtonSize - kAddButtonMargin,
                   m_body->height() - kAddButtonSize - kAddButtonMargin);
    m_addNew->raise();
}

bool PackPaymentsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::packPayments

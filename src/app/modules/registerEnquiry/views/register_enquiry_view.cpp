#include "app/modules/registerEnquiry/views/register_enquiry_view.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/my_tab_bar.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/state/async.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/date_range_field.h"
#include "platform/ui/drawer.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/scaffold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::registerEnquiry {
namespace {

constexpr int kFiltersWidth = 300;
const QDate kFirstDate(1970, 1, 1);
const QDate kLastDate(2030, 1, 1);

forms::DropDownField *choice(const QString &name, const QString &caption, const QString &second, QWidget *parent)
{
    auto *field = new forms::DropDownField(name, caption, {}, parent);
    field->setObjectName(name);
    field->setItems({{QString(), QStringLiteral("All")}, {second, second}});
    return field;
}

QDate dateOf(const QString &text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

void openDrawer(RegisterEnquiryController &controller, int tab)
{
    if (ui::Scaffold *frame = controller.scaffoldKey.currentState())
        (tab == 0 ? frame->drawer() : frame->endDrawer()).open();
}

}  // namespace

RegisterEnquiryView::RegisterEnquiryView(RegisterEnquiryController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_scaffold(new ui::Scaffold(this)),
      m_tabBar(new MyTabBar(controller, true)),
      m_body(new QWidget),
      m_tabs(new QStackedWidget(m_body)),
      m_members(new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(),
                                      [&controller] { openDrawer(controller, 0); })),
      m_enquiries(new MyTab2DisplayArea(controller, true, true, theme::icons::filterList(),
                                        [&controller] { openDrawer(controller, 1); })),
      m_addNew(new QToolButton(m_body))
{
    setObjectName(QStringLiteral("registerEnquiryView"));
    setAccessibleName(QStringLiteral("Register/Enquiry"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("registerEnquiryScaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    m_tabs->setObjectName(QStringLiteral("registerEnquiryTabs"));
    m_tabs->addWidget(m_members);
    m_tabs->addWidget(m_enquiries);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_tabs);
    m_body->installEventFilter(this);
    m_scaffold->setBody(m_body);
    m_scaffold->drawer().setPanelWidth(kFiltersWidth);
    m_scaffold->drawer().setContent(buildFilters(0));
    m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
    m_scaffold->endDrawer().setContent(buildFilters(1));
    controller.scaffoldKey.attach(m_scaffold);

    const ui::Glyph add = theme::icons::add();
    m_addNew->setObjectName(QStringLiteral("addNewButton"));
    m_addNew->setAccessibleName(QStringLiteral("Add New"));
    m_addNew->setToolTip(QStringLiteral("Add New"));
    m_addNew->setFont(add.font(34));
    m_addNew->setFixedSize(kAddButtonSize, kAddButtonSize);
    connect(m_addNew, &QToolButton::clicked, this,
            [this] { prepareInputForm(m_controller, FormMode::New, m_controller.selectedTab.get()); });

    connect(&controller.selectedTab, &state::ObservableBase::changed, this, [this] {
        showSelectedTab();
        followAddButton();
    });
    for (state::Observable<bool> *loading : {&controller.isLoadingTab1, &controller.isLoadingTab2})
        connect(loading, &state::ObservableBase::changed, this, &RegisterEnquiryView::followAddButton);
    if (GlobalController *global = GlobalController::find()) {
        connect(&global->hideAddButton, &state::ObservableBase::changed, this, [this] {
            followAddButton();
            showFilterValues();
        });
        for (state::ObservableBase *value : std::initializer_list<state::ObservableBase *>{
                 &global->registerDateType, &global->enquiryDateType, &global->enquiryTypeFilter, &global->fromDate,
                 &global->toDate, &global->isSubmitting})
            connect(value, &state::ObservableBase::changed, this, &RegisterEnquiryView::showFilterValues);
    }
    showSelectedTab();
    showFilterValues();
    followAddButton();
    placeAddButton();
}

QWidget *RegisterEnquiryView::buildFilters(int tab)
{
    Filters &filters = m_filters[tab];
    const QString n = QString::number(tab + 1);
    auto *drawer = new FiltersPanel;
    filters.drawer = drawer;
    drawer->setObjectName(tab == 0 ? QStringLiteral("membersFilters") : QStringLiteral("enquiriesFilters"));
    QVBoxLayout *column = drawer->column();

    filters.dateType = choice(QStringLiteral("filter") + n + QStringLiteral("DateType"), QStringLiteral("Show Data"),
                              RegisterEnquiryController::kDateRange, drawer);
    column->addWidget(filters.dateType);
    filters.dateRange = new ui::DateRangeField(QStringLiteral("date_range_") + n, QStringLiteral("Date Range"), drawer);
    filters.dateRange->setBounds(kFirstDate, kLastDate);
    column->addWidget(filters.dateRange);
    if (tab == 1) {
        filters.enquiryType = choice(QStringLiteral("filter2EnquiryType"), QStringLiteral("Enquiry Type"),
                                     RegisterEnquiryController::kFollowUps, drawer);
        column->addWidget(filters.enquiryType);
    }
    drawer->addDivider();
    auto *hide = new forms::CheckboxField(QStringLiteral("hideFloatingBtn") + n, QStringLiteral("Hide Add New Button"),
                                          {}, drawer);
    hide->setObjectName(QStringLiteral("hideFloatingBtn") + n);
    filters.hideAddButton = hide->checkBox();
    column->addWidget(hide);

    auto *busy = new ui::CircularProgress(36, drawer);
    busy->setObjectName(QStringLiteral("exportBusy"));
    filters.busy = busy;
    column->addWidget(busy, 0, Qt::AlignHCenter);
    const ui::ColorScheme &colors = ThemeService::current().colors;
    auto *download = new QToolButton(drawer);
    download->setObjectName(QStringLiteral("downloadExcel"));
    download->setAccessibleName(QStringLiteral("Download Excel"));
    download->setText(QStringLiteral("Download Excel"));
    download->setIcon(ui::glyphIcon(theme::icons::microsoftExcel(), 20, colors.primary));
    download->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filters.downloadExcel = download;
    column->addWidget(download, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(filters.dateType->comboBox(), &QComboBox::activated, this, [this, tab] {
        m_controller.chooseDateType(tab, m_filters[tab].dateType->value().toString());
    });
    if (filters.enquiryType)
        connect(filters.enquiryType->comboBox(), &QComboBox::activated, this,
                [this] { m_controller.chooseEnquiryType(m_filters[1].enquiryType->value().toString()); });
    connect(filters.dateRange, &ui::DateRangeField::rangeChosen, this,
            [this](QDate first, QDate last) { m_controller.chooseDateRange(first, last); });
    connect(filters.hideAddButton, &QCheckBox::clicked, this,
            [this](bool checked) { m_controller.chooseHideAddButton(checked); });
    connect(download, &QToolButton::clicked, this, [this] { async::spawn(m_controller.downloadExcel()); });
    return drawer;
}

void RegisterEnquiryView::showFilterValues()
{
    const GlobalController *global = GlobalController::find();
    if (!global)
        return;
    for (int tab : {0, 1}) {
        Filters &filters = m_filters[tab];
        const QString dateType = (tab == 0 ? global->registerDateType : global->enquiryDateType).get();
        filters.dateType->setValue(dateType);
        filters.dateRange->setRange(dateOf(global->fromDate.get()), dateOf(global->toDate.get()));
        filters.dateRange->setVisible(dateType == RegisterEnquiryController::kDateRange);
        if (filters.enquiryType)
            filters.enquiryType->setValue(global->enquiryTypeFilter.get());
        filters.hideAddButton->setChecked(global->hideAddButton.get());
        const bool busy = global->isSubmitting.get();
        filters.busy->setVisible(busy);
        filters.downloadExcel->setVisible(!busy);
    }
}

void RegisterEnquiryView::showSelectedTab() { m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0); }

void RegisterEnquiryView::followAddButton()
{
    const GlobalController *global = GlobalController::find();
    m_addNew->setVisible(!(global && global->hideAddButton.get()));
    const bool loading =
        m_controller.selectedTab.get() == 1 ? m_controller.isLoadingTab2.get() : m_controller.isLoadingTab1.get();
    const ui::ColorScheme &colors = ThemeService::current().colors;
    // While the shown tab loads the button is a grey placeholder that does nothing.
    m_addNew->setEnabled(!loading);
    m_addNew->setText(loading ? QString() : theme::icons::add().text());
    m_addNew->setStyleSheet(QStringLiteral("QToolButton#addNewButton { background-color: %1; color: %2; border: none; "
                                           "border-radius: 16px; }")
                                .arg((loading ? colors.surfaceVariant : colors.primaryContainer).name(),
                                     colors.onPrimaryContainer.name()));
}

void RegisterEnquiryView::placeAddButton()
{
    m_addNew->move(m_body->width() - kAddButtonSize - kAddButtonMargin,
                   m_body->height() - kAddButtonSize - kAddButtonMargin);
    m_addNew->raise();
}

bool RegisterEnquiryView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeAddButton();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::registerEnquiry

/*
 * Builds the members/enquiries screen on TwoTabListScreen and keeps its two filter drawers in step
 * with the controller. Drawer controls never hold state themselves: a user pick goes to a
 * controller `choose…` method, the controller's observables emit `changed`, and `showFilterValues`
 * writes every value back into both drawers. The floating add button follows `addButtonHidden`
 * through `followAddButton`. Both drawers must be built before the first refresh, because the
 * refresh dereferences the stored control pointers.
 */
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"

#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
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
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::registerEnquiry {
namespace {

// Bounds for both drawers' date-range pickers: 1970-01-01 up to 2030-01-01.
const QDate kFirstDate(1970, 1, 1);
const QDate kLastDate(2030, 1, 1);

// A two-entry drop-down: "All" with an empty value, and one option whose value and label are both
// `second`. Choosing "All" therefore reports an empty string to the controller.
forms::DropDownField *choice(const QString &name, const QString &caption, const QString &second, QWidget *parent)
{
    auto *field = new forms::DropDownField(name, caption, {}, parent);
    field->setObjectName(name);
    field->setItems({{QString(), QStringLiteral("All")}, {second, second}});
    return field;
}

// Parses ISO `yyyy-MM-dd`; empty or non-matching text gives an invalid QDate.
QDate dateOf(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// The two list areas differ only in the argument given to `drawerOpener`; the third list slot is
// nullptr.
RegisterEnquiryView::RegisterEnquiryView(RegisterEnquiryController &controller, QWidget *parent)
    : TwoTabListScreen(
        controller, controller.scaffoldKey, QStringLiteral("registerEnquiry"), QStringLiteral("Register/Enquiry"),
        new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(),
                              drawerOpener(controller.scaffoldKey, false)),
        new MyTab2DisplayArea(controller, true, true, theme::icons::filterList(), drawerOpener(controller.scaffoldKey)),
        nullptr, parent),
      m_controller(controller)
{
    // Tab 0's panel goes into the start drawer and tab 1's into the end drawer; this also fills
    // `m_filters` before the refresh below reads it.
    setFilters(scaffold()->drawer(), buildFilters(0));
    setFilters(scaffold()->endDrawer(), buildFilters(1));

    // Hiding the add button changes both the button and the checkbox in both drawers, so it
    // triggers both updates.
    connect(&controller.addButtonHidden(), &state::ObservableBase::changed, this, [this] {
        followAddButton();
        showFilterValues();
    });
    // Any of these changes rewrites both drawers completely, whichever value changed.
    for (const state::ObservableBase *value : std::initializer_list<const state::ObservableBase *>{
             &controller.chosenDateType(0), &controller.chosenDateType(1), &controller.chosenEnquiryType(),
             &controller.rangeFrom(), &controller.rangeTo(), &controller.isSubmitting()})
        connect(value, &state::ObservableBase::changed, this, &RegisterEnquiryView::showFilterValues);
    // Initial sync, because the connections fire only on later changes.
    showFilterValues();
    followAddButton();
}

// Fills `m_filters[tab]`; `tab` must be 0 or 1 because the index is not checked. The suffix `n` is
// "1" or "2", giving names such as `filter1DateType`, `date_range_2` and `hideFloatingBtn1`.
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
    // Only the enquiries drawer gets this field; for tab 0 it stays nullptr, and the connect and
    // refresh code check for that.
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

    // The spinner and the download button share one spot, and the refresh shows exactly one of
    // them according to `isSubmitting`.
    auto *busy = new ui::CircularProgress(36, drawer);
    busy->setObjectName(QStringLiteral("exportBusy"));
    filters.busy = busy;
    column->addWidget(busy, 0, Qt::AlignHCenter);
    auto *download = new QToolButton(drawer);
    download->setObjectName(QStringLiteral("downloadExcel"));
    download->setAccessibleName(QStringLiteral("Download Excel"));
    download->setText(QStringLiteral("Download Excel"));
    ThemeService::setIcon(download, theme::icons::microsoftExcel(), 20, &ui::ColorScheme::primary);
    download->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filters.downloadExcel = download;
    column->addWidget(download, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // `activated` fires only on a user pick, not on `setValue` from the refresh, so writing values
    // back does not loop into the controller.
    connect(filters.dateType->comboBox(), &QComboBox::activated, this,
            [this, tab] { m_controller.chooseDateType(tab, m_filters[tab].dateType->value().toString()); });
    if (filters.enquiryType)
        connect(filters.enquiryType->comboBox(), &QComboBox::activated, this,
                [this] { m_controller.chooseEnquiryType(m_filters[1].enquiryType->value().toString()); });
    // Both drawers feed the same range, which the refresh then shows in both.
    connect(filters.dateRange, &ui::DateRangeField::rangeChosen, this,
            [this](QDate first, QDate last) { m_controller.chooseDateRange(first, last); });
    // `clicked` rather than `toggled`, so `setChecked` during the refresh does not call back into
    // the controller.
    connect(filters.hideAddButton, &QCheckBox::clicked, this,
            [this](bool checked) { m_controller.chooseHideAddButton(checked); });
    // The export runs unawaited; while it runs, `isSubmitting` swaps the button for the spinner.
    connect(download, &QToolButton::clicked, this, [this] { async::spawn(m_controller.downloadExcel()); });
    return drawer;
}

void RegisterEnquiryView::showFilterValues()
{
    for (int tab : {0, 1}) {
        Filters &filters = m_filters[tab];
        const QString dateType = m_controller.chosenDateType(tab).get();
        filters.dateType->setValue(dateType);
        // Unparsable controller strings reach the field as invalid dates.
        filters.dateRange->setRange(dateOf(m_controller.rangeFrom().get()), dateOf(m_controller.rangeTo().get()));
        // The range is shown only for the date-range choice; "All" (an empty value) hides it.
        filters.dateRange->setVisible(dateType == RegisterEnquiryController::kDateRange);
        if (filters.enquiryType)
            filters.enquiryType->setValue(m_controller.chosenEnquiryType().get());
        filters.hideAddButton->setChecked(m_controller.addButtonHidden().get());
        const bool busy = m_controller.isSubmitting().get();
        filters.busy->setVisible(busy);
        filters.downloadExcel->setVisible(!busy);
    }
}

void RegisterEnquiryView::followAddButton()
{
    addNewButton()->setVisible(!m_controller.addButtonHidden().get());
}

}  // namespace ferrowin::registerEnquiry

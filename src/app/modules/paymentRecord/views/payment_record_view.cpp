/*
 * Assembles the payment record screen. A scaffold holds the tab bar as its app bar, the payment
 * list as its body, and an end drawer of filters that the floating Filter button opens. The drawer
 * holds the date range field, the count and total labels, a busy spinner and the Excel download
 * button. showFilterValues copies the controller's observables into these widgets: it runs once at
 * construction and again on every change of the totals, the range or the busy flag. It reads
 * widgets that buildFilters creates, so buildFilters must run first. A chosen range goes to
 * chooseDateRange, and a download click starts downloadExcel without waiting for it.
 */
#include "app/modules/paymentRecord/views/payment_record_view.h"

#include "app/lockedFiles/lists/add_new_button.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/paymentRecord/controllers/payment_record_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/date_range_field.h"
#include "platform/ui/drawer.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/scaffold.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::paymentRecord {
namespace {

constexpr int kFiltersWidth = 300;
constexpr int kFiltersSpacing = 20;
// The earliest and latest dates the range field accepts.
const QDate kFirstDate(1970, 1, 1);
const QDate kLastDate(2030, 1, 1);

}  // namespace

// m_filter is created with m_body as its parent. This depends on m_body being declared, and so
// initialised, before m_filter.
PaymentRecordView::PaymentRecordView(PaymentRecordController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_scaffold(new ui::Scaffold(this)),
      m_body(new QWidget),
      m_list(new MyTab1DisplayArea(controller, false, false, {}, {})),
      m_filter(new QToolButton(m_body))
{
    // A save or an export that was running when the screen was last left does not keep
    // the drawer's button hidden.
    controller.clearSubmitting();
    setObjectName(QStringLiteral("paymentRecordView"));
    setAccessibleName(PaymentRecordController::kTitle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("paymentRecordScaffold"));
    m_scaffold->setAppBar(new MyTabBar(controller, true), MyTabBar::kPreferredHeight);
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    bodyLayout->addWidget(m_list);
    m_scaffold->setBody(m_body);
    m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
    // buildFilters sets m_dateRange, m_count, m_total, m_busy and m_download. It has to run before
    // showFilterValues is connected or called.
    m_scaffold->endDrawer().setContent(buildFilters());
    controller.scaffoldKey.attach(m_scaffold);

    const ui::Glyph filter = theme::icons::filterList();
    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_filter->setToolTip(QStringLiteral("Filter"));
    // The size and icon size are AddNewButton's, so this floating button matches the add button.
    m_filter->setFont(filter.font(AddNewButton::kIconSize));
    m_filter->setText(filter.text());
    m_filter->setFixedSize(AddNewButton::kSize, AddNewButton::kSize);
    m_filter->setProperty("themeRole", QStringLiteral("tonal"));
    m_filter->setStyleSheet(QStringLiteral("QToolButton#filterButton { border-radius: 16px; }"));
    // Opening the end drawer is the button's only action. The filters act from inside the drawer.
    connect(m_filter, &QToolButton::clicked, this, [this] { m_scaffold->endDrawer().open(); });

    // A change to either total, the range or the busy flag redraws all the drawer's values
    // together. The second list holds const pointers, as the accessors return them.
    for (state::ObservableBase *value : {static_cast<state::ObservableBase *>(&controller.totalAmount),
                                         static_cast<state::ObservableBase *>(&controller.totalCount)})
        connect(value, &state::ObservableBase::changed, this, &PaymentRecordView::showFilterValues);
    for (const state::ObservableBase *value : std::initializer_list<const state::ObservableBase *>{
             &controller.rangeFrom(), &controller.rangeTo(), &controller.isSubmitting()})
        connect(value, &state::ObservableBase::changed, this, &PaymentRecordView::showFilterValues);
    // Fills the drawer with the current values before any change arrives.
    showFilterValues();
    // Placed after the body is set, pinned to the body's bottom end corner.
    floatAtBottomEnd(m_filter, m_body);
}

QWidget *PaymentRecordView::buildFilters()
{
    // The panel is returned and handed to the drawer through setContent.
    auto *filters = new FiltersPanel;
    QVBoxLayout *column = filters->column();
    column->setContentsMargins(kFiltersSpacing, kFiltersSpacing, kFiltersSpacing, kFiltersSpacing);
    m_dateRange = new ui::DateRangeField(QStringLiteral("date_range_1"), QStringLiteral("Date Range"), filters);
    m_dateRange->setBounds(kFirstDate, kLastDate);
    column->addWidget(m_dateRange);
    filters->addDivider();

    m_count = styledLabel(QString(), 14, false, QColor(), filters);
    m_count->setObjectName(QStringLiteral("totalCount"));
    column->addWidget(m_count);
    m_total = styledLabel(QString(), 14, true, QColor(), filters);
    m_total->setObjectName(QStringLiteral("totalAmount"));
    column->addWidget(m_total);

    m_busy = new ui::CircularProgress(36, filters);
    m_busy->setObjectName(QStringLiteral("exportBusy"));
    column->addWidget(m_busy, 0, Qt::AlignHCenter);
    m_download = new QToolButton(filters);
    m_download->setObjectName(QStringLiteral("downloadExcel"));
    m_download->setAccessibleName(QStringLiteral("Download Excel"));
    m_download->setText(QStringLiteral("Download Excel"));
    // The icon takes the onPrimary colour so that it reads on the filled button.
    ThemeService::setIcon(m_download, theme::icons::microsoftExcel(), 20, &ui::ColorScheme::onPrimary);
    m_download->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_download->setProperty("themeRole", QStringLiteral("filled"));
    m_download->setStyleSheet(
        QStringLiteral("QToolButton#downloadExcel { border: none; border-radius: 6px; padding: 12px; }"));
    // The spinner and the download button share this place, and showFilterValues shows exactly one
    // of them.
    column->addWidget(m_download, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(m_dateRange, &ui::DateRangeField::rangeChosen, this,
            [this](QDate first, QDate last) { m_controller.chooseDateRange(first, last); });
    // spawn returns at once. While isSubmitting is true, the spinner replaces the button.
    connect(m_download, &QToolButton::clicked, this, [this] { async::spawn(m_controller.downloadExcel()); });
    return filters;
}

void PaymentRecordView::showFilterValues()
{
    // Both totals are ready-made text from the controller, appended to their captions.
    m_count->setText(QStringLiteral("Total Count : ") + m_controller.totalCount.get());
    m_total->setText(QStringLiteral("Total : ") + m_controller.totalAmount.get());
    // myNowDateForFilter turns each stored range end into a date-time, and only its date reaches
    // the field.
    m_dateRange->setRange(myNowDateForFilter(m_controller.rangeFrom().get()).date(),
                          myNowDateForFilter(m_controller.rangeTo().get()).date());
    // Showing the button only while not busy keeps a second export from starting during the first.
    const bool busy = m_controller.isSubmitting().get();
    m_busy->setVisible(busy);
    m_download->setVisible(!busy);
}

}  // namespace ferrowin::paymentRecord

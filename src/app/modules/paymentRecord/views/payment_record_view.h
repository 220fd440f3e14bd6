#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace ferrowin {

class MyTab1DisplayArea;

namespace ui {
class CircularProgress;
class DateRangeField;
class Scaffold;
}  // namespace ui

namespace paymentRecord {

class PaymentRecordController;

// The payment record: the tab header with the title and total over the payments (no
// search bar, no swiping), the floating "Filter" button, and the end drawer with the date
// range, the count and total of the payments and the spreadsheet's "Download Excel".
class PaymentRecordView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentRecordView(PaymentRecordController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    MyTab1DisplayArea *listArea() const { return m_list; }
    QToolButton *filterButton() const { return m_filter; }
    ui::DateRangeField *dateRange() const { return m_dateRange; }
    QToolButton *downloadButton() const { return m_download; }

private:
    QWidget *buildFilters();
    void showFilterValues();

    PaymentRecordController &m_controller;
    ui::Scaffold *m_scaffold;
    QWidget *m_body;
    MyTab1DisplayArea *m_list;
    QToolButton *m_filter;
    ui::DateRangeField *m_dateRange = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_total = nullptr;
    ui::CircularProgress *m_busy = nullptr;
    QToolButton *m_download = nullptr;
};

}  // namespace paymentRecord
}  // namespace ferrowin

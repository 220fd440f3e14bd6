#pragma once

#include <QWidget>

class QCheckBox;
class QStackedWidget;
class QToolButton;

namespace ferrowin {

class BaseTabDisplayArea;
class MyTabBar;

namespace forms {
class DropDownField;
}
namespace ui {
class DateRangeField;
class Scaffold;
}  // namespace ui

namespace registerEnquiry {

class RegisterEnquiryController;

// The members and enquiries screen: the tab header over the two lists (which do not
// swipe), a filter drawer for each tab (members at the start edge, enquiries at the end
// edge) and the floating "Add New" button, drawn as a placeholder while the shown tab
// loads and absent while the drawers hide it.
class RegisterEnquiryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAddButtonSize = 56;
    static constexpr int kAddButtonMargin = 16;

    explicit RegisterEnquiryView(RegisterEnquiryController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    QToolButton *addNewButton() const { return m_addNew; }
    BaseTabDisplayArea *area(int tab) const { return tab == 0 ? m_members : m_enquiries; }

    // One drawer's controls; tab 0 the members drawer, 1 the enquiries drawer.
    struct Filters {
        QWidget *drawer = nullptr;
        forms::DropDownField *dateType = nullptr;
        ui::DateRangeField *dateRange = nullptr;
        forms::DropDownField *enquiryType = nullptr;  // enquiries only
        QCheckBox *hideAddButton = nullptr;
        QToolButton *downloadExcel = nullptr;
        QWidget *busy = nullptr;
    };
    const Filters &filters(int tab) const { return m_filters[tab == 0 ? 0 : 1]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFilters(int tab);
    void showFilterValues();
    void showSelectedTab();
    void followAddButton();
    void placeAddButton();

    RegisterEnquiryController &m_controller;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    QWidget *m_body;
    QStackedWidget *m_tabs;
    BaseTabDisplayArea *m_members;
    BaseTabDisplayArea *m_enquiries;
    QToolButton *m_addNew;
    Filters m_filters[2];
};

}  // namespace registerEnquiry
}  // namespace ferrowin

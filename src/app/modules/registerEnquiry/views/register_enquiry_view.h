#pragma once

#include "app/lockedFiles/lists/two_tab_list_screen.h"

class QCheckBox;
class QToolButton;

namespace ferrowin {

namespace forms {
class DropDownField;
}
namespace ui {
class DateRangeField;
}  // namespace ui

namespace registerEnquiry {

class RegisterEnquiryController;

// The members and enquiries screen: the tab header over the two lists (which do not
// swipe), a filter drawer for each tab (members at the start edge, enquiries at the end
// edge) and the floating "Add New" button, drawn as a placeholder while the shown tab
// loads and absent while the drawers hide it.
class RegisterEnquiryView : public TwoTabListScreen {
    Q_OBJECT
public:
    explicit RegisterEnquiryView(RegisterEnquiryController &controller, QWidget *parent = nullptr);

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

private:
    QWidget *buildFilters(int tab);
    void showFilterValues();
    // Shown unless the drawers hide it.
    void followAddButton();

    RegisterEnquiryController &m_controller;
    Filters m_filters[2];
};

}  // namespace registerEnquiry
}  // namespace ferrowin

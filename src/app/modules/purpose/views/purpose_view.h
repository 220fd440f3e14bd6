#pragma once

#include "app/lockedFiles/lists/one_tab_list_screen.h"

namespace ferrowin::purpose {

class PurposeController;

// The preset goals screen: the tab header over the searchable list of goals and the
// floating "Add New" button, drawn as a placeholder while the list loads.
class PurposeView : public OneTabListScreen {
    Q_OBJECT
public:
    explicit PurposeView(PurposeController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::purpose

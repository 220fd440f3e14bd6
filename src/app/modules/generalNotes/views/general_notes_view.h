#pragma once

#include "app/lockedFiles/lists/one_tab_list_screen.h"

namespace ferrowin::generalNotes {

class GeneralNotesController;

// The notes screen: the tab header over the searchable list of notes and the floating
// "Add New" button, drawn as a placeholder while the list loads.
class GeneralNotesView : public OneTabListScreen {
    Q_OBJECT
public:
    explicit GeneralNotesView(GeneralNotesController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::generalNotes

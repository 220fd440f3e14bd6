#pragma once

#include <QWidget>

namespace ferrowin::generalNotes {

class GeneralNotesController;

// One note: the day it was last changed in a small date box, its title and up to three
// lines of its body, and the edit button.
class GeneralNotesTab1Display : public QWidget {
    Q_OBJECT
public:
    GeneralNotesTab1Display(GeneralNotesController &controller, int index, QWidget *parent = nullptr);
};

}  // namespace ferrowin::generalNotes

#pragma once

#include "app/dataModels/purpose.h"

#include <QWidget>

namespace ferrowin::purpose {

class PurposeController;

// One preset goal: its picture or initials, its name and the edit button. A tap on the
// row does nothing.
class PurposeTab1Display : public QWidget {
    Q_OBJECT
public:
    PurposeTab1Display(PurposeController &controller, const models::purpose::Purpose &goal, QWidget *parent = nullptr);
};

}  // namespace ferrowin::purpose

#pragma once

#include "app/dataModels/purpose.h"

#include <QWidget>

class QPushButton;

namespace ferrowin::memberPlans {

class MemberPlansController;

// One plan: its picture or initials, its name, the day it was made (from its id) and the
// "Print & Share" button, with the edit button at the end. A tap on the row does nothing.
class MemberPlansTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberPlansTab1Display(MemberPlansController &controller, const models::purpose::Purpose &plan,
                           QWidget *parent = nullptr);

    QPushButton *printButton() const { return m_print; }

private:
    QPushButton *m_print;
};

}  // namespace ferrowin::memberPlans

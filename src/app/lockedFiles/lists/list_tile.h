#pragma once

#include "app/lockedFiles/forms/form_helpers.h"

#include <QString>

class QObject;
class QWidget;

namespace ferrowin {

class ListTrailingIcon;

// A row's edit button: opens the record's form for the tab while owner (the controller
// as a QObject) is still there.
ListTrailingIcon *editRecordButton(ListFormContract &controller, const QObject *owner, int tab, const QString &id,
                                   QWidget *parent);

}  // namespace ferrowin

#pragma once

#include "app/lockedFiles/form_helpers.h"

#include <QString>

class QObject;
class QVBoxLayout;
class QWidget;

namespace ferrowin {

class ListTrailingIcon;

namespace ui {
class FitTextLabel;
}

// The parts of a list row: a card holding the leading element, the lines in the middle
// (the layout answered, to be filled) and the trailing element at the end.
QVBoxLayout *listTileLines(QWidget *row, QWidget *leading, QWidget *trailing);

// A row's title: bold, on one line, shrinking from size 16 down to size 8 to fit.
ui::FitTextLabel *listTileTitle(const QString &text, QWidget *parent);

// The row's edit button: opens the record's form for the tab while owner (the
// controller as a QObject) is still there.
ListTrailingIcon *editRecordButton(ListFormContract &controller, const QObject *owner, int tab, const QString &id,
                                   QWidget *parent);

}  // namespace ferrowin

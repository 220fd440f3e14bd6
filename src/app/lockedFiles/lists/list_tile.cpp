/*
 * Makes a row's edit button, which opens the record's form in Edit mode for its tab while the
 * owner object still exists.
 */
#include "app/lockedFiles/lists/list_tile.h"

#include "app/lockedFiles/widgets/common_widgets.h"

#include <QPointer>

namespace ferrowin {

ListTrailingIcon *editRecordButton(ListFormContract &controller, const QObject *owner, int tab, const QString &id,
                                   QWidget *parent)
{
    // The QPointer becomes null when owner is destroyed, so a later click does nothing rather than
    // reach a controller that is gone; id is captured by value.
    const QPointer<const QObject> alive(owner);
    ListFormContract *target = &controller;
    return new ListTrailingIcon(
        [alive, target, tab, id] {
            if (alive)
                prepareInputForm(*target, FormMode::Edit, tab, id);
        },
        parent);
}

}  // namespace ferrowin

/*
 * Hooks Enter on a line edit. It walks the focus chain and focuses the first visible, enabled
 * widget that takes tab focus. When the walk comes back round to the edit, the focus stays where
 * it is.
 */
#include "app/lockedFiles/forms/enter_moves_on.h"

#include <QLineEdit>

namespace ferrowin {

void moveOnWithEnter(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] {
        for (QWidget *next = edit->nextInFocusChain(); next && next != edit; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

}  // namespace ferrowin

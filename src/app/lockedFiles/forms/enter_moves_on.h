#pragma once

class QLineEdit;

namespace ferrowin {

// Enter in a one-line text moves on to the next control the tab key reaches, as it does
// on the sign-in screens: staff filling a long form keep their hands on the keys.
void moveOnWithEnter(QLineEdit *edit);

template <typename FieldKind>
FieldKind *movingOnWithEnter(FieldKind *field)
{
    moveOnWithEnter(field->lineEdit());
    return field;
}

}  // namespace ferrowin

#pragma once

#include "platform/forms/validators.h"
#include "platform/state/observable.h"
#include "platform/ui/glyph.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace ferrowin {

class AuthFrame;
class RmButton;

namespace forms {
class TextField;
}
namespace ui {
class PhoneField;
struct PhoneNumber;
}  // namespace ui

// Pieces that the sign-in, sign-up and recovery screens share.
namespace account_widgets {

// Width of the action button of these screens.
inline constexpr int kActionButtonWidth = 360;

// WhatsApp's green, for the icon at the end of the master-contact field.
QColor whatsAppGreen();

// A text field checked from the user's first edit on, with its hint.
forms::TextField *textField(const QString &name, const QString &caption, const QString &hint,
                            QList<forms::Validator> validators, QWidget *parent);
// Digits only, on a numeric keyboard.
void acceptDigitsOnly(forms::TextField *field);
// The "User Contact" field of the sign-in and recovery screens: a staff member's number,
// digits only, at least `minimum` of them.
forms::TextField *userContactField(const QString &name, int minimum, QWidget *parent);
// The eye at the end of a password field: the field is hidden while `hidden` is true
// (an open eye then, a crossed one while shown) and the eye toggles it. The eye's object
// name is `eyeName`, or the field's name followed by "Eye" when that is empty.
void addPasswordEye(forms::TextField *field, state::Observable<bool> &hidden, const QString &eyeName = QString());

// The "Master Contact" phone field, following `value` both ways; with the WhatsApp
// icon at its end on the screen that sends the code there.
ui::PhoneField *masterContactField(const QString &objectName, state::Observable<ui::PhoneNumber> &value,
                                   bool withWhatsAppIcon, QWidget *parent);

// Takes the keyboard focus away from the page's fields, as a tap outside them would.
void dropFocus(QWidget *page);

// The action button of these screens, bound to the shared button state.
RmButton *actionButton(const QString &text, const QString &objectName, ui::Glyph icon, std::function<void()> onPressed,
                       QWidget *parent);

// The footer "Already have an account?" with the link "SIGN IN", which opens the
// sign-in screen in place of the current one.
void addSignInFooter(AuthFrame &frame);

// The end of the sign-up and recovery screens: `action` centred under what the frame
// holds, the room left below it, the sign-in footer, and the frame filling `page`.
void finishPage(QWidget &page, AuthFrame &frame, RmButton *action);

}  // namespace account_widgets
}  // namespace ferrowin

#pragma once

#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QApplication;
class QMenu;
class QWidget;

namespace ferrowin::ui {

// How a widget is presented to assistive technology (screen readers, automation over the
// accessibility bus) where Qt's own reading of it would be wrong: an icon font's glyph is
// read by its code point, a checkable button's action only toggles its mark, and a custom
// widget's click has no action at all.
enum class Presentation {
    Default,            // as Qt presents it
    Icon,               // a picture read by the name its screen gives it
    Decoration,         // a picture beside a text that says the same: not read at all
    Tab,                // a page tab, selected while its page is shown; its action clicks it
    ClickableCheckBox,  // a check box whose action clicks it
    Pressable,          // a widget whose action does what its click does
    Chooser,            // a drop-down of our own: a combo box that says what it shows chosen
    Message,            // a message that appears without the focus: spoken as soon as it shows
    Row,                // a list row: one item named by its record, pressed by keys and action
    Group,              // a stack of pages: a plain container of the page it shows
};

// A glyph (or any picture) read by name; an empty name leaves it out, as a decoration.
void presentAsIcon(QWidget *icon, const QString &name);
void presentAsDecoration(QWidget *widget);
// isSelected tells whether the screen shows the tab's page.
void presentAsTab(QAbstractButton *tab, std::function<bool()> isSelected);
void presentAsClickableCheckBox(QAbstractButton *box);
// A button's action clicks it; press is for a widget whose click is handled by the widget
// itself, so that the click and the action run the same code.
void presentAsPressable(QAbstractButton *button);
void presentAsPressable(QWidget *widget, std::function<void()> press);
// A checkable button that opens and closes something (a row's arrow): it says expanded or
// collapsed, not checked, and its action clicks it.
void presentAsExpander(QAbstractButton *button);

// A stack of pages (a QStackedWidget) is read as the plain container of the page it shows:
// Qt reads it as a layered pane, which a reader announces, unnamed, whenever the focus
// enters it.
void presentAsGroup(QWidget *stack);

// A chooser's name says its caption and then its value (what it shows chosen, "" for
// nothing), so that a reader speaks both on the focus and again on each change; its action
// opens its list. valueChanged tells the reader that the value changed.
void presentAsChooser(QWidget *chooser, std::function<QString()> value, std::function<void()> open);
void chooserValueChanged(QWidget *chooser);

// A banner, a toast or a field's error: a notification, which a reader speaks as soon as it
// shows, without the focus moving to it. announce speaks it again, for a message whose text
// changed while it stayed shown.
void presentAsMessage(QWidget *message);
void announce(QWidget *message);
// Speaks again, once each, the messages shown in window now: a reader flooded with the
// events of a page built at once drops what it has not spoken yet, a message among them.
void announceShownMessages(QWidget *window);
// Speaks text once, as a notification of near's window that shows for a moment and is
// never drawn (for a change a reader would not speak by itself, as a combo box's choice).
void announceText(QWidget *near, const QString &text);

// A list row: one stop of the Tab order, named by its record (its accessible name), pressed
// by Space, Enter and a reader's action; expanded tells whether a row that opens is open,
// and rowExpansionChanged tells the reader that it opened or closed.
void presentAsRow(QWidget *row, std::function<void()> press, std::function<bool()> expanded = {});
void rowExpansionChanged(QWidget *row);

// A field's description, which a reader says after its name and its value. Qt says a
// line edit's hint in place of an empty description, just where a value is said, so that
// an empty field sounds filled in: with nothing else to say, the description is the
// field's name, which a reader does not say twice. The hint is shown, not read.
void describeField(QWidget *field, const QString &description);
// A menu opens on its first item, marked as if reached by the arrow keys, which a reader
// speaks at once as the focused item of the menu; the menu is named by the control that
// opens it.
void markFirstItem(QMenu *menu);
// What a reader is told in every window of the program (installed once on the
// application): each line edit with a hint and no description is described as above as it
// is first shown, and each menu opens with markFirstItem.
void installReadingConventions(QApplication *application);

// Spoken digit by digit, in groups of two ("9100000000" -> "91 00 00 00 00"), as a reader
// would otherwise read the number as a quantity; a leading "+" stays.
QString spokenDigits(const QString &number);

Presentation presentationOf(const QWidget *widget);

}  // namespace ferrowin::ui

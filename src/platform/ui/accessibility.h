#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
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

Presentation presentationOf(const QWidget *widget);

}  // namespace ferrowin::ui

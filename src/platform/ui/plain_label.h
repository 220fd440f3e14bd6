#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace ferrowin::ui {

// A label that shows its text as it stands, never as rich text: what the server sends
// and what users type ("<b>", "&amp;") is shown as written. Its accessible name is the
// text it is made with; a label whose text changes later is named again by its owner.
QLabel *plainLabel(const QString &text, const QString &objectName, QWidget *parent);

// A text as a button shows it as it stands: an "&" is itself, never the mark of a
// shortcut letter ("R&D-7" shows so, and Alt+D presses nothing).
QString literalButtonText(const QString &text);
// Gives the button that text as it stands, and names it by the text.
void setLiteralText(QAbstractButton *button, const QString &text);

// The part of a text that a widget measures and draws: all of it up to maxCharacters,
// else its start and an ellipsis (never half a surrogate pair). No widget shows more,
// and laying out a megabyte that cannot show would freeze the window.
QString laidOutPart(const QString &text, int maxCharacters);

}  // namespace ferrowin::ui

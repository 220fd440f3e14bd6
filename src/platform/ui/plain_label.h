#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ferrowin::ui {

// A label that shows its text as it stands, never as rich text: what the server sends
// and what users type ("<b>", "&amp;") is shown as written. Its accessible name is the
// text it is made with; a label whose text changes later is named again by its owner.
QLabel *plainLabel(const QString &text, const QString &objectName, QWidget *parent);

}  // namespace ferrowin::ui

#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ferrowin {

namespace ui {
class FitTextLabel;
}

// The row's card (listRowCard) laid out: the leading element (avatar or picture), the
// lines in the middle (the answered layout, for the caller to fill) and the trailing
// element (edit button or menu; none for nullptr), both reparented into the card.
QVBoxLayout *listRowLayout(QWidget *row, const QString &objectName, const QString &accessibleName, QWidget *leading,
                         QWidget *trailing);

// The row's title: bold, 16 pixels, one line that shrinks to fit.
ui::FitTextLabel *listRowTitle(const QString &text, QWidget *parent);

// One line of text cut at the card's edge rather than wrapping the row taller.
QLabel *listRowLine(const QString &text, const QString &objectName, QWidget *parent);

// A small outlined button that shows a figure or a fact and does nothing when pressed.
QPushButton *listRowFigure(const QString &text, const QString &objectName, QWidget *parent);

}  // namespace ferrowin

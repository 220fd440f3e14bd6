#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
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

// One line that shrinks, then ends in an ellipsis, rather than wrapping the row taller.
ui::FitTextLabel *listRowFitLine(const QString &text, const QString &objectName, int pixelSize, QWidget *parent);

// A small outlined button that shows a figure or a fact and does nothing when pressed.
QPushButton *listRowFigure(const QString &text, const QString &objectName, QWidget *parent);

// The row a list shows in place of one that could not be built: "Error loading data".
QWidget *listErrorRow(QWidget *parent);

// One line of text on a coloured box, centred, in ink: the box's style sheet would overrule
// a palette, so the colour is named in a sheet of the line's own.
QLabel *boxLine(const QString &text, int pixelSize, bool bold, const QColor &ink, QWidget *parent);

// How a row shows a date on a coloured box.
struct DateBoxLook {
    // Small: 60 by 50, the day in 18 pixels. Large: 75 square, the day in 32 pixels, or 25
    // under a caption.
    enum class Size { Small, Large };
    Size size;
    QString objectName;
    QColor background;
    QColor ink;
    int cornerRadius;
    // The lines close together in the box's middle, rather than spread over its height.
    bool packed = false;
    // A theme role ("primaryBox", "secondaryBox") colours the box and its lines from the
    // theme, again on every switch; without one, background and ink are the box's own.
    QString themeRole = {};
};

// A date on a coloured box: the caption ("From", "Till") where there is one, the day of the
// month ("dateBoxDay") and "MMM - yyyy" ("dateBoxMonthYear") under it. The date is the one
// written in dateText, never moved into the local zone; the box is named after the caption
// and the date.
QFrame *dateBox(const QString &dateText, const QString &caption, const DateBoxLook &look, QWidget *parent);

// The arrow button that opens and closes an expandable row, pointing down while closed.
// The arrow that opens a row: a button that says whether its row is open (not a mark).
QToolButton *expandArrowButton(const QString &accessibleName, QWidget *parent);

// A row's name for a screen reader: its record's title first, then what the row shows,
// each part once; empty parts are left out.
QString rowName(const QString &title, const QStringList &shown);
// The name of a row's call button: "Call 91 00 00 00 00", digit by digit.
QString callName(const QString &number);

}  // namespace ferrowin

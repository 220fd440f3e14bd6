#pragma once

#include "app/theme/theme_service.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QColor;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;
class QVBoxLayout;

namespace ferrowin::pillCard {

// A list row's card with pills standing over its top edge, half above it: the type or
// state on the left, "Print" on the right, and below the content a divider over a footer
// that ends in "Modify".
constexpr int kRowMargin = 12;
constexpr int kPillHeight = 24;
constexpr int kPillInset = 16;

// The card's content layout, with the row's margins leaving room for the pills above
// the card; bottomMargin below it.
QVBoxLayout *cardContent(QWidget *row, QFrame *card, int bottomMargin);

// The rounded look of a pill in these colours; a text colour that does not read on the
// background gives way to white or black.
QString pillStyle(const QColor &background, const QColor &color);

// The divider and the footer of the card: leading, then the flat "Modify" link (its arrow
// after the word) in linkColor, brought to read on the theme's surface.
void addModifyFooter(QVBoxLayout *content, QFrame *card, QLabel *leading, QPushButton *modify,
                     const ThemeColor &linkColor);

// The "Print" pill ("printButton") on background, its icon in iconColor.
void makePrintPill(QPushButton *print, const ThemeColor &background, const ThemeColor &iconColor);

// The left pill ("objectName") showing and named after text.
void makeBadgePill(QLabel *badge, const QString &objectName, const QString &text, const QString &style);

// A list row of such a card: the card, the badge over its left and "Modify" in it; the row
// adds the "Print" pill where it has one. The pills follow the row's width.
class Row : public QWidget {
    Q_OBJECT
public:
    QLabel *badge() const { return m_badge; }
    // None on a row without a document.
    QPushButton *printButton() const { return m_print; }
    QPushButton *modifyButton() const { return m_modify; }

protected:
    explicit Row(QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    // Puts the pills over the card's top edge: the badge from the left, "Print" from the
    // right. A row whose lines are bounded by the window's width bounds them first.
    virtual void placePills();

    QFrame *m_card;
    QLabel *m_badge;
    QPushButton *m_modify;
    QPushButton *m_print = nullptr;
};

}  // namespace ferrowin::pillCard

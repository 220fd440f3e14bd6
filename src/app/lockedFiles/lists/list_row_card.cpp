/*
 * Builds the parts of a list row's card. listRowLayout lays out the card's three columns and
 * returns the middle one for the caller to fill, and the title, line, fit-line and figure helpers
 * make what goes into it. dateBox stacks an optional caption, the day and the month and year on a
 * coloured frame, using boxLine, which sets the ink in each label's own style sheet. The rest
 * build the error row and the expand arrow, and compose the names a screen reader speaks for a row
 * and for its call button.
 */
#include "app/lockedFiles/lists/list_row_card.h"

#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/plain_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

QVBoxLayout *listRowLayout(QWidget *row, const QString &objectName, const QString &accessibleName, QWidget *leading,
                           QWidget *trailing)
{
    row->setObjectName(objectName);
    row->setAccessibleName(accessibleName);
    // Everything is laid out inside the card from listRowCard rather than in row itself; leading
    // and trailing are reparented into the card, so the caller can create them without a parent.
    QFrame *card = listRowCard(row);
    auto *margins = new QHBoxLayout(card);
    margins->setContentsMargins(12, 8, 8, 8);
    margins->setSpacing(12);
    leading->setParent(card);
    margins->addWidget(leading, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    // Only the lines column has stretch 1, so it takes all spare width while leading and trailing
    // keep their size hints, centred vertically.
    margins->addLayout(lines, 1);
    if (trailing) {
        trailing->setParent(card);
        margins->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return lines;
}

ui::FitTextLabel *listRowTitle(const QString &text, QWidget *parent)
{
    auto *title = new ui::FitTextLabel(text, 16, 8, parent);
    title->setObjectName(QStringLiteral("rowTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

QLabel *listRowLine(const QString &text, const QString &objectName, QWidget *parent)
{
    QLabel *line = styledLabel(text, 14, false, QColor(), parent);
    line->setObjectName(objectName);
    // A minimum width of 0 and an Ignored horizontal policy let the layout make the label narrower
    // than its text, so long text is cut at the card's edge instead of widening the row.
    line->setMinimumWidth(0);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

ui::FitTextLabel *listRowFitLine(const QString &text, const QString &objectName, int pixelSize, QWidget *parent)
{
    auto *line = new ui::FitTextLabel(text, pixelSize, 10, parent);
    line->setObjectName(objectName);
    return line;
}

QPushButton *listRowFigure(const QString &text, const QString &objectName, QWidget *parent)
{
    // The visible text goes through ui::literalButtonText, but the accessible name is the text as
    // given; NoFocus keeps the button out of the keyboard focus chain.
    auto *button = new QPushButton(ui::literalButtonText(text), parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setProperty("themeRole", QStringLiteral("outlined"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("padding: 4px 10px;"));
    return button;
}

QLabel *boxLine(const QString &text, int pixelSize, bool bold, const QColor &ink, QWidget *parent)
{
    QLabel *line = styledLabel(text, pixelSize, bold, ink, parent);
    // A transparent background lets the box's colour show through. With an invalid ink only the
    // background is set, so the label keeps its palette colour.
    line->setStyleSheet(ink.isValid() ? QStringLiteral("color: %1; background: transparent;").arg(ink.name())
                                      : QStringLiteral("background: transparent;"));
    line->setAlignment(Qt::AlignCenter);
    return line;
}

QFrame *dateBox(const QString &dateText, const QString &caption, const DateBoxLook &look, QWidget *parent)
{
    const bool large = look.size == DateBoxLook::Size::Large;
    auto *box = new QFrame(parent);
    box->setObjectName(look.objectName);
    const QString date = myNowDateForUser(dateText);
    // With caption "From" the name is "From " followed by the user-facing date; with no caption it
    // is the date alone.
    box->setAccessibleName(caption.isEmpty() ? date : caption + u' ' + date);
    box->setFixedSize(large ? QSize(75, 75) : QSize(60, 50));
    // The "QFrame#name" selector keeps these rules off the child labels. Without a theme role the
    // sheet sets both background and radius; with one, the theme colours the box and the sheet
    // sets only the radius.
    if (look.themeRole.isEmpty()) {
        box->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border-radius: %3px; }")
                               .arg(look.objectName, look.background.name())
                               .arg(look.cornerRadius));
    } else {
        box->setProperty("themeRole", look.themeRole);
        box->setStyleSheet(
            QStringLiteral("QFrame#%1 { border-radius: %2px; }").arg(look.objectName).arg(look.cornerRadius));
    }
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(2, large ? 4 : 2, 2, large ? 4 : 2);
    column->setSpacing(0);
    // The stretches above and below gather the lines in the middle; without them the lines share
    // the box's whole height.
    if (look.packed)
        column->addStretch(1);
    if (!caption.isEmpty()) {
        QLabel *line = boxLine(caption, large ? 11 : 7, false, look.ink, box);
        line->setObjectName(QStringLiteral("dateBoxCaption"));
        column->addWidget(line);
    }
    // A small box always uses 18 pixels; a large one uses 32 without a caption and 25 with one, so
    // a large "Till" box gets 25.
    const int dayPixels = !large ? 18 : caption.isEmpty() ? 32 : 25;
    QLabel *day = boxLine(myNowOnlyDateForUser(dateText), dayPixels, true, look.ink, box);
    day->setObjectName(QStringLiteral("dateBoxDay"));
    column->addWidget(day);
    const QString monthYearText =
        myNowOnlyMonthForUser(dateText) + QStringLiteral(" - ") + myNowOnlyYearForUser(dateText);
    QLabel *monthYear = boxLine(monthYearText, large ? 11 : 9, false, look.ink, box);
    monthYear->setObjectName(QStringLiteral("dateBoxMonthYear"));
    column->addWidget(monthYear);
    if (look.packed)
        column->addStretch(1);
    return box;
}

QWidget *listErrorRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("errorRow"));
    auto *line = new QHBoxLayout(row);
    auto *text = new QLabel(QStringLiteral("Error loading data"), row);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    line->addWidget(text);
    return row;
}

QToolButton *expandArrowButton(const QString &accessibleName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("expandButton"));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setArrowType(Qt::DownArrow);
    ui::presentAsExpander(button);
    return button;
}

QString rowName(const QString &title, const QStringList &shown)
{
    // The title is always first, after trimming. Each shown part has its whitespace collapsed and
    // is skipped when empty or already present: title "Ann" with {"Ann", " 12  Main "} gives "Ann,
    // 12 Main".
    QStringList parts{title.trimmed()};
    for (const QString &part : shown) {
        const QString said = part.simplified();
        if (!said.isEmpty() && !parts.contains(said))
            parts << said;
    }
    return parts.join(QStringLiteral(", "));
}

QString callName(const QString &number)
{
    return QStringLiteral("Call ") + ui::spokenDigits(number);
}

}  // namespace ferrowin

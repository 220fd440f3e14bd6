/*
 * Builds the parts of a list row's card whose pills sit half over its top edge. cardContent makes
 * room for the pills, the make functions style them, and addModifyFooter ends the content.
 * Theme-dependent colours are reapplied on every theme through ThemeService::follow. Row places
 * the pills by hand on each resize, outside any layout.
 */
#include "app/lockedFiles/lists/pill_card.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/glyph_icon.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ferrowin::pillCard {

// With kPillHeight 24 the row's top margin is 4 + 12 = 16, so the card starts at y 16 while a pill
// at y 4 spans 4 to 28, half above the card. The content's top margin of 12 + 8 = 20 keeps the
// first line clear of the pill's lower half. The row must already have a layout.
QVBoxLayout *cardContent(QWidget *row, QFrame *card, int bottomMargin)
{
    // The pills stand over the card's top edge, half above it.
    row->layout()->setContentsMargins(kRowMargin, 4 + kPillHeight / 2, kRowMargin, bottomMargin);
    auto *content = new QVBoxLayout(card);
    content->setContentsMargins(8, kPillHeight / 2 + 8, 8, 4);
    content->setSpacing(6);
    return content;
}

namespace {

// The colour asked for where it reads on the pill, else white or black.
QColor pillInk(const QColor &background, const QColor &color)
{
    // A contrast of 4.5 or more keeps the asked colour; below that, ui::readableOn picks the ink
    // from the background alone.
    return ui::contrastRatio(background, color) >= 4.5 ? color : ui::readableOn(background);
}

}  // namespace

QString pillStyle(const QColor &background, const QColor &color)
{
    const QColor ink = pillInk(background, color);
    // The radius is half the height (12 of 24), which rounds the ends fully.
    return QStringLiteral("background-color: %1; color: %2; border: none; border-radius: %3px; padding: 0 10px;")
        .arg(background.name(), ink.name())
        .arg(kPillHeight / 2);
}

void addModifyFooter(QVBoxLayout *content, QFrame *card, QLabel *leading, QPushButton *modify,
                     const ThemeColor &linkColor)
{
    auto *divider = new QFrame(card);
    divider->setObjectName(QStringLiteral("rowDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    content->addWidget(divider);

    auto *footer = new QHBoxLayout;
    footer->addWidget(leading);
    footer->addStretch(1);
    modify->setObjectName(QStringLiteral("modifyButton"));
    modify->setText(QStringLiteral("Modify"));
    // Every card has its Modify: the name says whose it is (the card's row names its entry).
    const QWidget *row = card->parentWidget();
    const QString entry = row ? row->accessibleName() : QString();
    modify->setAccessibleName(entry.isEmpty() ? QStringLiteral("Modify") : QStringLiteral("Modify ") + entry);
    modify->setFlat(true);
    modify->setLayoutDirection(Qt::RightToLeft);  // the arrow after the word
    ThemeService::follow(modify, [modify, linkColor](const AppTheme &shown) {
        const QColor link = ui::legibleOn(linkColor.in(shown), shown.colors.surface);
        modify->setIcon(ui::glyphIcon(theme::icons::arrowForward(), 16, link));
        modify->setStyleSheet(QStringLiteral("color: %1; border: none; padding: 2px 4px;").arg(link.name()));
    });
    footer->addWidget(modify);
    content->addLayout(footer);
}

void makePrintPill(QPushButton *print, const ThemeColor &background, const ThemeColor &iconColor)
{
    print->setObjectName(QStringLiteral("printButton"));
    print->setText(QStringLiteral("Print"));
    print->setAccessibleName(QStringLiteral("Print"));
    ThemeService::follow(print, [print, background, iconColor](const AppTheme &shown) {
        const QColor face = background.in(shown);
        const QColor ink = iconColor.in(shown);
        // The icon passes through the same pillInk as pillStyle's text, so both fall back
        // together.
        print->setIcon(ui::glyphIcon(theme::icons::print(), 16, pillInk(face, ink)));
        print->setStyleSheet(pillStyle(face, ink));
    });
    print->setFixedHeight(kPillHeight);
    print->setFocusPolicy(Qt::StrongFocus);
}

void makeBadgePill(QLabel *badge, const QString &objectName, const QString &text, const QString &style)
{
    badge->setObjectName(objectName);
    // Server text: shown as it is, never as markup.
    badge->setTextFormat(Qt::PlainText);
    badge->setText(text);
    badge->setAccessibleName(text);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(style);
    badge->setFixedHeight(kPillHeight);
}

// The badge is a child of the row, not the card, so it can stand over the card's edge; Print stays
// null until a subclass makes it.
Row::Row(QWidget *parent)
    : QWidget(parent), m_card(listRowCard(this)), m_badge(new QLabel(this)), m_modify(new QPushButton(m_card))
{}

void Row::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePills();
}

void Row::placePills()
{
    m_badge->adjustSize();
    // The badge starts at x 12 + 16 = 28, y 4; raise draws it over the card.
    m_badge->setGeometry(kRowMargin + kPillInset, 4, m_badge->sizeHint().width(), kPillHeight);
    m_badge->raise();
    if (m_print) {
        m_print->adjustSize();
        const int printWidth = m_print->sizeHint().width();
        // Mirrored from the right: on a row 400 wide, a pill 80 wide starts at 400 - 28 - 80 =
        // 292.
        m_print->setGeometry(width() - kRowMargin - kPillInset - printWidth, 4, printWidth, kPillHeight);
        m_print->raise();
    }
}

}  // namespace ferrowin::pillCard

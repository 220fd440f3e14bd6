/*
 * Helpers that show user or server text literally: plain-text labels, buttons whose "&" is not a
 * shortcut mark, and text cut short before layout.
 */
#include "platform/ui/plain_label.h"

#include <QAbstractButton>
#include <QLabel>

namespace ferrowin::ui {

QLabel *plainLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // The format is set before the text, so the text is never interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAccessibleName(text);
    return label;
}

QString literalButtonText(const QString &text)
{
    // The copy leaves the caller's string untouched; "R&D" becomes "R&&D".
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

void setLiteralText(QAbstractButton *button, const QString &text)
{
    button->setText(literalButtonText(text));
    button->setAccessibleName(text);
}

QString laidOutPart(const QString &text, int maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    // One character is kept for the ellipsis: with maxCharacters 5, four characters plus "…" are
    // shown; with 0 or less, only "…".
    qsizetype cut = std::max(maxCharacters - 1, 0);
    // Steps back when the cut would split a surrogate pair, so the result can be one character
    // shorter.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

}  // namespace ferrowin::ui

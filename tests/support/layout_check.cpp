#include "support/layout_check.h"

#include "support/accessibility_check.h"

#include "app/theme/app_responsive.h"
#include "app/theme/theme_service.h"
#include "platform/ui/blinking_label.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/progress_button.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace test {
namespace {

using ferrowin::AppResponsiveWidget;

// The platform's widgets that are drawn over a page by design.
constexpr const char *kOverlayClasses[] = {"ferrowin::ui::ToastOverlay",
                                           "ferrowin::ui::Drawer",
                                           "ferrowin::ui::BottomSheet",
                                           "ferrowin::ui::SnackBar",
                                           "ferrowin::ui::FullScreenImage",
                                           "ferrowin::ui::SuggestionPopup",
                                           "QDialog"};

bool isOverlay(const QWidget *widget)
{
    if (widget->property(kLayoutOverlayProperty).toBool())
        return true;
    for (const char *name : kOverlayClasses) {
        if (widget->inherits(name))
            return true;
    }
    return false;
}

bool hasVisibleChildWidget(const QWidget *widget)
{
    for (const QObject *child : widget->children()) {
        if (const auto *w = qobject_cast<const QWidget *>(child); w && !w->isWindow() && w->isVisible())
            return true;
    }
    return false;
}

// A widget the user reads, looks at or works: it is checked as a whole, its insides
// belong to it.
bool isContent(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    // A button that holds widgets of its own (a card that is pressed as a whole) is
    // checked by what it holds, which its own size must leave room for.
    if (qobject_cast<const QAbstractButton *>(widget))
        return !hasVisibleChildWidget(widget);
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QProgressBar *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
        || qobject_cast<const ferrowin::ui::FitTextLabel *>(widget))
        return true;
    if (qobject_cast<const QAbstractScrollArea *>(widget))
        return false;
    // A leaf of a class of its own paints something; bare widgets and frames hold others
    // or leave a gap.
    const QMetaObject *kind = widget->metaObject();
    return !hasVisibleChildWidget(widget) && kind != &QWidget::staticMetaObject && kind != &QFrame::staticMetaObject;
}

bool isScrollViewport(const QWidget *widget)
{
    const auto *area =
        widget->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

QString describe(const QWidget *widget, const QWidget *window)
{
    const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QString name = widget->objectName();
    if (name.isEmpty()) {
        QString inside;
        for (const QWidget *up = widget->parentWidget(); up && inside.isEmpty(); up = up->parentWidget())
            inside = up->objectName();
        name = QStringLiteral("(unnamed in %1)").arg(inside.isEmpty() ? QStringLiteral("?") : inside);
    }
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *fit = qobject_cast<const ferrowin::ui::FitTextLabel *>(widget))
        text = fit->text();
    return QStringLiteral("%1 %2%3 at %4,%5 %6x%7")
        .arg(QString::fromLatin1(widget->metaObject()->className()), name,
             text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text.left(40)))
        .arg(shown.x())
        .arg(shown.y())
        .arg(shown.width())
        .arg(shown.height());
}

// The content of one layer: the page, or one overlay over it. The overlays met on the
// way are layers of their own.
void collect(QWidget *widget, std::vector<QWidget *> &content, std::vector<QWidget *> &overlays)
{
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        if (isOverlay(w))
            overlays.push_back(w);
        else if (isContent(w))
            content.push_back(w);
        else
            collect(w, content, overlays);
    }
}

// The part of widget that its ancestors below top let show, in top's coordinates.
// Scroll areas may hide what they scroll, any other parent only what it hides
// completely (a pager's other pages); a part cut off by any other parent is a fault.
struct Placement {
    QRect shown;
    const QWidget *cutBy = nullptr;
};

Placement place(const QWidget *widget, const QWidget *top)
{
    Placement result{QRect(widget->mapTo(top, QPoint(0, 0)), widget->size())};
    for (const QWidget *up = widget->parentWidget(); up && up != top; up = up->parentWidget()) {
        const QRect bounds(up->mapTo(top, QPoint(0, 0)), up->size());
        const QRect kept = result.shown & bounds;
        if (kept != result.shown && !kept.isEmpty() && !isScrollViewport(up) && !result.cutBy)
            result.cutBy = up;
        result.shown = kept;
    }
    return result;
}

const QWidget *commonAncestor(const QWidget *a, const QWidget *b)
{
    for (const QWidget *up = a->parentWidget(); up; up = up->parentWidget()) {
        if (up->isAncestorOf(b))
            return up;
    }
    return nullptr;
}

// The gap a push button leaves between its icon and its text, as Qt sizes and draws it.
constexpr int kPushButtonIconSpacing = 4;

// Where a button draws its icon and text: a push button inside its frame and the padding
// and border of its style sheet, as its style lays it out; another button in its contents.
QRect labelRoom(const QAbstractButton *button)
{
    const auto *push = qobject_cast<const QPushButton *>(button);
    if (!push)
        return button->contentsRect();
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    option.icon = push->icon();
    option.iconSize = push->iconSize();
    if (push->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (push->menu())
        option.features |= QStyleOptionButton::HasMenu;
    if (push->isDefault() || push->autoDefault())
        option.features |=
            push->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::AutoDefaultButton;
    return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push) & push->contentsRect();
}

std::optional<QString> textCut(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        if (label->text().contains(QChar(0x2026)))
            return QStringLiteral("shows shortened text");
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                return QStringLiteral("needs %1 pixels of height for its wrapped text").arg(needed);
            return std::nullopt;
        }
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            return QStringLiteral("needs %1x%2 for its text").arg(needed.width()).arg(needed.height());
        return std::nullopt;
    }
    if (const auto *fit = qobject_cast<const ferrowin::ui::FitTextLabel *>(widget)) {
        QFont drawn = fit->font();
        drawn.setPixelSize(fit->fittedPixelSize());
        const int needed = QFontMetrics(drawn).height();
        if (needed > fit->height())
            return QStringLiteral("needs %1 pixels of height for its text").arg(needed);
        return std::nullopt;
    }
    if (const auto *progress = qobject_cast<const ferrowin::ui::ProgressButton *>(widget)) {
        if (!progress->captionFits())
            return QStringLiteral("draws its caption beyond its pill");
        return std::nullopt;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        if (text.isEmpty())
            return std::nullopt;
        const QFontMetrics metrics(button->font());
        int needed = metrics.horizontalAdvance(text);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + kPushButtonIconSpacing;
        const QRect room = labelRoom(button);
        if (needed > room.width() || metrics.height() > room.height())
            return QStringLiteral("needs %1x%2 for its text, has %3x%4")
                .arg(needed)
                .arg(metrics.height())
                .arg(room.width())
                .arg(room.height());
        return std::nullopt;
    }
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget)) {
        // A text box may scroll its text, but one whole line (its hint, too) must fit.
        const int needed = edit->fontMetrics().lineSpacing() + 2 * int(std::ceil(edit->document()->documentMargin()));
        if (edit->viewport()->height() < needed)
            return QStringLiteral("shows %1 of the %2 pixels one line of its text needs")
                .arg(edit->viewport()->height())
                .arg(needed);
        return std::nullopt;
    }
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget)) {
        const QSize needed = widget->minimumSizeHint();
        if (needed.width() > widget->width() || needed.height() > widget->height())
            return QStringLiteral("is squeezed below its %1x%2").arg(needed.width()).arg(needed.height());
    }
    return std::nullopt;
}

// The characters of text that no font can draw in font's family or its fallbacks: the
// text as laid out holds a run that no font holds, or glyph 0, a font's empty box.
QStringList undrawable(const QString &text, const QFont &font)
{
    const auto boxed = [&font](const QString &part) {
        QTextLayout layout(part, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::vector<QRawFont> fonts;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            // Where no installed font holds a script, Qt draws it with a box engine of its own,
            // a font without tables.
            const QRawFont raw = run.rawFont();
            if (!raw.isValid() || raw.fontTable("cmap").isEmpty()
                || std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
                return true;
            fonts.push_back(run.rawFont());
        }
        // A font that the fallback chose for a run may still lack one of its characters.
        for (const char32_t character : part.toUcs4()) {
            const QChar::Category category = QChar::category(character);
            if (category == QChar::Separator_Space || category == QChar::Other_Format
                || category == QChar::Other_Control)
                continue;
            if (std::none_of(fonts.begin(), fonts.end(),
                             [character](const QRawFont &raw) { return raw.supportsCharacter(character); }))
                return true;
        }
        return false;
    };
    QStringList lacking;
    if (!boxed(text))
        return lacking;
    const QFontMetrics metrics(font);
    QList<char32_t> seen;
    for (const char32_t character : text.toUcs4()) {
        if (seen.contains(character) || metrics.inFontUcs4(character))
            continue;
        seen << character;
        if (boxed(QString::fromUcs4(&character, 1)))
            lacking << QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (lacking.isEmpty())
        lacking << QStringLiteral("a character of \"%1\"").arg(text.left(40));
    return lacking;
}

// A character that no font draws comes out as an empty box: an icon font is drawn
// without falling back on other fonts, and a text font falls back only on what is
// installed (a script of India that the text font lacks needs a font of its own).
std::optional<QString> emptyBoxes(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->pixmap().isNull() || label->textFormat() == Qt::RichText)
            return std::nullopt;
        text = label->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const auto *tool = qobject_cast<const QToolButton *>(widget);
        if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;  // its text is not drawn
        text = button->text();
        text.remove(QLatin1Char('&'));
    } else if (const auto *field = qobject_cast<const QLineEdit *>(widget)) {
        text = field->echoMode() == QLineEdit::Normal ? field->text() : QString();
    } else {
        return std::nullopt;
    }
    const QFont font = widget->font();
    if (text.isEmpty())
        return std::nullopt;
    QStringList lacking;
    if (font.styleStrategy() & QFont::NoFontMerging) {
        const QFontMetrics metrics(font);
        for (const char32_t character : text.toUcs4()) {
            if (!metrics.inFontUcs4(character))
                lacking << QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
        }
    } else {
        lacking = undrawable(text, font);
    }
    if (lacking.isEmpty())
        return std::nullopt;
    return QStringLiteral("draws empty boxes: its font \"%1\" and the fonts it falls back on lack %2")
        .arg(QFontInfo(font).family(), lacking.join(QStringLiteral(", ")));
}

// The text a widget draws, the colour it says it draws it with (its palette or style
// sheet, which a style sheet over a palette may overrule) and its font.
struct DrawnText {
    QString text;
    QColor color;
    QFont font;
    // The text fades in and out: it is judged in its colour at its faintest, whatever
    // phase the pixels show.
    bool blinks = false;
};

// A widget that holds a value the user types or chooses.
bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget);
}

std::optional<DrawnText> drawnText(const QWidget *widget)
{
    // Disabled controls are exempt from the contrast rule; the value of a disabled field
    // is still read.
    if (!widget->isEnabled() && !isField(widget))
        return std::nullopt;
    const QPalette &palette = widget->palette();
    const QColor foreground = palette.color(widget->foregroundRole());
    if (const auto *progress = qobject_cast<const ferrowin::ui::ProgressButton *>(widget)) {
        if (progress->state() != ferrowin::ui::ProgressButton::State::Idle || !progress->captionFits())
            return std::nullopt;
        return DrawnText{progress->text(), progress->idleTextColor(), progress->font()};
    }
    if (const auto *blinking = qobject_cast<const ferrowin::ui::BlinkingLabel *>(widget))
        return DrawnText{blinking->text(), blinking->faintColor(), blinking->font(), true};
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->pixmap().isNull() || label->movie())
            return std::nullopt;
        return DrawnText{label->text(), foreground, label->font()};
    }
    if (const auto *fit = qobject_cast<const ferrowin::ui::FitTextLabel *>(widget)) {
        QFont drawn = fit->font();
        drawn.setPixelSize(fit->fittedPixelSize());
        return DrawnText{fit->text(), fit->textColor().isValid() ? fit->textColor() : foreground, drawn};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const auto *tool = qobject_cast<const QToolButton *>(widget);
        if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        return DrawnText{text, foreground, button->font()};
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        if (edit->text().isEmpty())
            return DrawnText{edit->placeholderText(), palette.color(QPalette::PlaceholderText), edit->font()};
        return DrawnText{edit->text(), palette.color(QPalette::Text), edit->font()};
    }
    // A combo box paints its current text with its Text role, whatever face the style gives it.
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        return DrawnText{box->currentText(), palette.color(QPalette::Text), box->font()};
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget)) {
        if (edit->toPlainText().isEmpty())
            return DrawnText{edit->placeholderText(), palette.color(QPalette::PlaceholderText), edit->font()};
        return DrawnText{edit->toPlainText(), palette.color(QPalette::Text), edit->font()};
    }
    return std::nullopt;
}

// Large text, for which 3:1 is enough: 18 points, or 14 points bold (at 96 pixels an inch).
bool isLargeText(const QFont &font)
{
    const double points = QFontInfo(font).pixelSize() * 72.0 / 96.0;
    return points >= 18.0 || (points >= 14.0 && font.weight() >= QFont::Bold);
}

bool near(QRgb a, QRgb b)
{
    constexpr int kTolerance = 24;
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance
           && std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// Whether pixel is the text colour laid over the background, wholly or in part, as the
// smoothed edges of thin strokes are.
bool blendOf(QRgb pixel, QRgb text, QRgb background)
{
    const double towards[3] = {double(qRed(text) - qRed(background)), double(qGreen(text) - qGreen(background)),
                               double(qBlue(text) - qBlue(background))};
    const double offset[3] = {double(qRed(pixel) - qRed(background)), double(qGreen(pixel) - qGreen(background)),
                              double(qBlue(pixel) - qBlue(background))};
    const double length = towards[0] * towards[0] + towards[1] * towards[1] + towards[2] * towards[2];
    if (length < 1)
        return false;
    const double share = (offset[0] * towards[0] + offset[1] * towards[1] + offset[2] * towards[2]) / length;
    if (share < 0.25 || share > 1.1)
        return false;
    double residual = 0;
    for (int channel = 0; channel < 3; ++channel)
        residual = std::max(residual, std::abs(offset[channel] - share * towards[channel]));
    return residual <= 24;
}

// The colours of the pixels shown where a text is. The text's own colour is the one it
// names when the pixels show it, or else the pixel that stands out most from the colour
// that covers most of the widget (a style sheet that overrules the palette, or a palette
// that a style sheet ignores). What it stands on is the colour that covers most of the
// pixels around the text's own (a round button's text stands on its disc, not on the
// corners around it).
struct Seen {
    QColor background;
    QColor text;
    bool textShows = false;   // some pixel differs from the background
    bool showsNamed = false;  // some pixel is of the colour the widget names
};

QHash<QRgb, int> colourCounts(const QImage &shot, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    return counts;
}

QRgb mostCommon(const QHash<QRgb, int> &counts, const std::function<bool(QRgb)> &leaveOut = {})
{
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most && !(leaveOut && leaveOut(it.key()))) {
            most = it.value();
            common = it.key();
        }
    }
    return common;
}

QColor over(const QColor &color, QRgb background)
{
    const double alpha = color.alphaF();
    const QColor under(background);
    return QColor::fromRgbF(float(color.redF() * alpha + under.redF() * (1 - alpha)),
                            float(color.greenF() * alpha + under.greenF() * (1 - alpha)),
                            float(color.blueF() * alpha + under.blueF() * (1 - alpha)));
}

Seen seenColors(const QImage &shot, const QRect &area, const QColor &named)
{
    const QHash<QRgb, int> counts = colourCounts(shot, area);
    const QRgb covering = mostCommon(counts);
    QRgb standsOut = covering;
    double strongest = 1.0;
    bool showsNamed = false;
    // A translucent text colour is drawn blended with what is behind it.
    const QRgb wanted = over(named, covering).rgb();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (near(it.key(), covering))
            continue;
        showsNamed = showsNamed || near(it.key(), wanted);
        const double ratio = ferrowin::ui::contrastRatio(QColor(it.key()), QColor(covering));
        if (ratio > strongest) {
            strongest = ratio;
            standsOut = it.key();
        }
    }
    if (standsOut == covering)  // no text shows: drawn, if at all, in its colour on the covering one
        return {QColor(covering), QColor(wanted), false, false};
    const QRgb ink = showsNamed ? wanted : standsOut;
    QRect inked;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(line[x] | 0xff000000u, ink))
                inked |= QRect(x, y, 1, 1);
        }
    }
    constexpr int kAround = 3;
    const QRect around = inked.adjusted(-kAround, -kAround, kAround, kAround) & area;
    const QHash<QRgb, int> aroundCounts = colourCounts(shot, around);
    const QRgb behind =
        mostCommon(aroundCounts, [&](QRgb colour) { return near(colour, ink) || blendOf(colour, ink, covering); });
    return {QColor(behind), showsNamed ? over(named, behind) : QColor(ink), true, showsNamed};
}

// The contrast of a shown text against what is drawn behind it, by the WCAG 2.1 AA rule.
std::optional<QString> poorContrast(const QWidget *widget, const QWidget *window, const QRect &shown,
                                    const QImage &shot)
{
    const std::optional<DrawnText> drawn = drawnText(widget);
    if (!drawn || drawn->text.trimmed().isEmpty())
        return std::nullopt;
    const QRect area = shown & shot.rect();
    if (area.isEmpty())
        return std::nullopt;
    Seen seen = seenColors(shot, area, drawn->color);
    if (drawn->blinks)
        seen.text = over(drawn->color, seen.background.rgb());
    // Where only part of the widget is in view, the part may hold none of its text, only
    // a frame or a border.
    if (!seen.showsNamed && area != QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))
        return std::nullopt;
    const double needed = isLargeText(drawn->font) ? 3.0 : 4.5;
    const double ratio = ferrowin::ui::contrastRatio(seen.text, seen.background);
    if (ratio >= needed)
        return std::nullopt;
    return QStringLiteral("draws its text %1 on %2: contrast %3, needs %4")
        .arg(seen.text.name(), seen.background.name())
        .arg(ratio, 0, 'f', 2)
        .arg(needed, 0, 'f', 1);
}

// The colour that covers most of the pixels of a ring one pixel wide, inset pixels inside
// box (negative: outside it), leaving out corner pixels at each corner where a rounded
// border bends; nothing when no pixel of it lies in the shot.
std::optional<QColor> ringColour(const QImage &shot, const QRect &box, int inset, int corner)
{
    const QRect ring = box.adjusted(inset, inset, -inset, -inset);
    QHash<QRgb, int> counts;
    const auto count = [&](int x, int y) {
        if (shot.rect().contains(x, y))
            ++counts[shot.pixel(x, y) | 0xff000000u];
    };
    for (int x = ring.left() + corner; x <= ring.right() - corner; ++x) {
        count(x, ring.top());
        count(x, ring.bottom());
    }
    for (int y = ring.top() + corner; y <= ring.bottom() - corner; ++y) {
        count(ring.left(), y);
        count(ring.right(), y);
    }
    if (counts.isEmpty())
        return std::nullopt;
    return QColor(mostCommon(counts));
}

// A field is found where its boundary (its border, or its fill where that differs from
// the page) stands out from what surrounds it by 3:1, as non-text contrast asks.
std::optional<QString> faintBoundary(const QWidget *widget, const QWidget *window, const QRect &shown,
                                     const QImage &shot)
{
    if (!isField(widget) || shown != QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))
        return std::nullopt;
    constexpr int kCorner = 6;
    const std::optional<QColor> around = ringColour(shot, shown, -2, kCorner);
    if (!around || shown.width() <= 2 * kCorner || shown.height() <= 2 * kCorner)
        return std::nullopt;
    const QColor edge = *ringColour(shot, shown, 0, kCorner);
    const QColor fill(mostCommon(colourCounts(shot, shown.adjusted(3, 3, -3, -3) & shot.rect())));
    const double byEdge = ferrowin::ui::contrastRatio(edge, *around);
    const double byFill = ferrowin::ui::contrastRatio(fill, *around);
    constexpr double kNeeded = 3.0;
    if (std::max(byEdge, byFill) >= kNeeded)
        return std::nullopt;
    return QStringLiteral("has a boundary that does not stand out: border %1 and fill %2 on %3: contrast %4, needs "
                          "%5")
        .arg(edge.name(), fill.name(), around->name())
        .arg(std::max(byEdge, byFill), 0, 'f', 2)
        .arg(kNeeded, 0, 'f', 1);
}

// An empty field's hint must not pass for a value: it is drawn in another style (italic)
// or plainly fainter than a typed value would be.
std::optional<QString> hintLikeValue(const QWidget *widget)
{
    QString hint;
    bool empty = false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        hint = edit->placeholderText();
        empty = edit->text().isEmpty();
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
        hint = plain->placeholderText();
        empty = plain->toPlainText().isEmpty();
    } else if (const auto *rich = qobject_cast<const QTextEdit *>(widget)) {
        hint = rich->placeholderText();
        empty = rich->toPlainText().isEmpty();
    }
    if (!empty || hint.trimmed().isEmpty() || widget->font().italic())
        return std::nullopt;
    const QPalette &palette = widget->palette();
    const QColor fill = palette.color(QPalette::Base);
    const QColor hintColour = over(palette.color(QPalette::PlaceholderText), fill.rgb());
    const QColor valueColour = over(palette.color(QPalette::Text), fill.rgb());
    const double hintContrast = ferrowin::ui::contrastRatio(hintColour, fill);
    const double valueContrast = ferrowin::ui::contrastRatio(valueColour, fill);
    constexpr double kFainter = 2.0;
    if (valueContrast >= kFainter * hintContrast)
        return std::nullopt;
    return QStringLiteral("shows its hint \"%1\" as a value would be: %2 against a value's %3 on %4, upright")
        .arg(hint.left(40), hintColour.name(), valueColour.name(), fill.name());
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// Whether an overlay met after this layer covers part of widget, which then cannot be
// read where it lies.
bool coveredByLaterOverlay(const QWidget *widget, const QRect &shown, const QWidget *window,
                           const std::vector<QWidget *> &overlays, std::size_t from)
{
    for (std::size_t at = from; at < overlays.size(); ++at) {
        const QWidget *overlay = overlays[at];
        if (overlay == window || overlay->isAncestorOf(widget) || !overlay->isVisible())
            continue;
        if (place(overlay, window).shown.intersects(shown))
            return true;
    }
    return false;
}

QStringList layerFaults(QWidget *layer, QWidget *window, std::vector<QWidget *> &overlays, const QImage &shot)
{
    QStringList faults;
    std::vector<QWidget *> content;
    // An overlay that is one control (a floating button) is the whole of its layer.
    if (layer != window && isContent(layer))
        content.push_back(layer);
    else
        collect(layer, content, overlays);

    std::vector<Placement> placements;
    const QRect inside = window->rect();
    for (QWidget *widget : content) {
        const Placement placement = place(widget, window);
        placements.push_back(placement);
        if (placement.shown.isEmpty()) {
            // Scrolled away or on a page not shown; but text that its own layout left no
            // room for is not drawn at all.
            if (widget->width() <= 0 || widget->height() <= 0) {
                if (std::optional<QString> cut = textCut(widget))
                    faults << QStringLiteral("%1 %2").arg(describe(widget, window), *cut);
            }
            continue;
        }
        if (!inside.contains(placement.shown))
            faults << QStringLiteral("%1 lies outside the window").arg(describe(widget, window));
        else if (placement.cutBy)
            faults
                << QStringLiteral("%1 is cut by %2").arg(describe(widget, window), describe(placement.cutBy, window));
        if (std::optional<QString> cut = textCut(widget))
            faults << QStringLiteral("%1 %2").arg(describe(widget, window), *cut);
        if (std::optional<QString> boxes = emptyBoxes(widget))
            faults << QStringLiteral("%1 %2").arg(describe(widget, window), *boxes);
    }
    // The overlays of this layer are all collected now; what lies under one is not read.
    const auto self = std::find(overlays.begin(), overlays.end(), layer);
    const std::size_t above = self == overlays.end() ? overlays.size() : std::size_t(self - overlays.begin()) + 1;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const QRect &shown = placements[i].shown;
        if (shown.isEmpty() || coveredByLaterOverlay(content[i], shown, window, overlays, above))
            continue;
        if (std::optional<QString> poor = poorContrast(content[i], window, shown, shot))
            faults << QStringLiteral("%1 %2").arg(describe(content[i], window), *poor);
        if (std::optional<QString> faint = faintBoundary(content[i], window, shown, shot))
            faults << QStringLiteral("%1 %2").arg(describe(content[i], window), *faint);
        if (std::optional<QString> hint = hintLikeValue(content[i]))
            faults << QStringLiteral("%1 %2").arg(describe(content[i], window), *hint);
    }

    for (std::size_t i = 0; i < content.size(); ++i) {
        if (placements[i].shown.isEmpty())
            continue;
        for (std::size_t j = i + 1; j < content.size(); ++j) {
            if (placements[j].shown.isEmpty())
                continue;
            // Compared where they share a parent, so two widgets of one scrolled column
            // count even when scrolled out of sight.
            const QWidget *shared = commonAncestor(content[i], content[j]);
            const QRect a = place(content[i], shared).shown;
            const QRect b = place(content[j], shared).shown;
            const QRect both = a & b;
            if (!both.isEmpty())
                faults
                    << QStringLiteral("%1 overlaps %2").arg(describe(content[i], window), describe(content[j], window));
        }
    }
    return faults;
}

// A menu or pop-up opened from window must lie wholly inside it.
QStringList popupFaults(const QWidget *window)
{
    QStringList faults;
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == window || (top->windowType() != Qt::Popup && !qobject_cast<const QMenu *>(top)))
            continue;
        const QWidget *opener = top->parentWidget();
        if (!opener || opener->window() != window)
            continue;
        const QRect at = top->geometry();
        if (!inside.contains(at)) {
            faults << QStringLiteral("%1 %2 pops up at %3,%4 %5x%6 outside the window at %7,%8 %9x%10")
                          .arg(QString::fromLatin1(top->metaObject()->className()), top->objectName())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(inside.x())
                          .arg(inside.y())
                          .arg(inside.width())
                          .arg(inside.height());
        }
    }
    return faults;
}

}  // namespace

void declareOverlay(QWidget *widget)
{
    widget->setProperty(kLayoutOverlayProperty, true);
}

std::vector<QSize> widthClassSizes()
{
    constexpr int kHeight = 800;
    return {
        {AppResponsiveWidget::kMiniScreenBelow - 20, kHeight},                                       // mini
        {(AppResponsiveWidget::kMiniScreenBelow + AppResponsiveWidget::kMobileBelow) / 2, kHeight},  // mobile
        {(AppResponsiveWidget::kMobileBelow + AppResponsiveWidget::kDesktopFrom) / 2, kHeight},      // tablet
        {1280, kHeight},                                                                             // desktop
    };
}

QStringList layoutFaults(QWidget *window)
{
    QStringList faults;
    // The focus ring frames whatever control has the focus; the page is looked at as it is
    // drawn under it (the accessibility check looks at the ring).
    const QPointer<QWidget> ring = ferrowin::ui::focusRing();
    const bool ringShown = ring && ring->isVisible();
    if (ringShown)
        ring->hide();
    // The page first, then each overlay: an overlay may cover the page, but what is in it
    // must be as sound as the page itself.
    std::vector<QWidget *> layers{window};
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (std::size_t layer = 0; layer < layers.size(); ++layer)
        faults << layerFaults(layers[layer], window, layers, shot);
    faults << popupFaults(window);
    if (ringShown && ring)
        ring->show();
    return faults;
}

bool isWhollyInView(const QWidget *widget, const QWidget *window)
{
    const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return (place(widget, window).shown & window->rect()) == whole;
}

QStringList controlsOutOfView(QWidget *window)
{
    QStringList faults;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool control = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton *>(widget);
        if (!control || !widget->isVisible() || widget->isWindow() || isScrollViewport(widget)
            || qobject_cast<QAbstractScrollArea *>(widget) || qobject_cast<QScrollBar *>(widget))
            continue;
        bool overlaid = false;
        for (const QWidget *up = widget; up && up != window && !overlaid; up = up->parentWidget())
            overlaid = isOverlay(up);
        if (!overlaid && !isWhollyInView(widget, window))
            faults << QStringLiteral("%1 is not wholly in view").arg(describe(widget, window));
    }
    return faults;
}

void expectShowsGlyph(QWidget *window, const QAbstractButton *button, const ferrowin::ui::Glyph &glyph)
{
    const std::string name = button->objectName().toStdString();
    EXPECT_EQ(button->text().toUcs4(), glyph.text().toUcs4()) << name;
    EXPECT_EQ(button->font().family().toStdString(), glyph.family.toStdString()) << name;
    EXPECT_EQ(button->font().weight(), glyph.weight) << name;
    const QStringList about = layoutFaults(window).filter(QLatin1Char(' ') + button->objectName() + QLatin1Char(' '));
    EXPECT_TRUE(about.isEmpty()) << about.join(QLatin1Char('\n')).toStdString();
}

void expectLayoutSound(QWidget *window, const std::function<void()> &atEachSize)
{
    const QSize before = window->size();
    if (!window->isVisible())
        window->show();
    for (const QSize &size : widthClassSizes()) {
        window->resize(size);
        settle();
        if (atEachSize) {
            atEachSize();
            settle();
        }
        if (window->size() != size) {
            ADD_FAILURE() << "the window cannot be " << size.width() << "x" << size.height() << ": it stays "
                          << window->width() << "x" << window->height() << " (minimum "
                          << window->minimumSizeHint().width() << "x" << window->minimumSizeHint().height() << ")";
            continue;
        }
        const QStringList faults = layoutFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << "at " << size.width() << "x" << size.height() << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
        const QStringList unreadable = accessibilityFaults(window);
        EXPECT_TRUE(unreadable.isEmpty()) << "for a screen reader at " << size.width() << "x" << size.height()
                                          << ":\n  " << unreadable.join(QStringLiteral("\n  ")).toStdString();
    }
    window->resize(before);
    settle();
}

}  // namespace test

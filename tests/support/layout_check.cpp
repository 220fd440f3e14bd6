#include "support/layout_check.h"

#include "support/accessibility_check.h"

#include "app/theme/app_responsive.h"
#include "platform/ui/fit_text_label.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace test {
namespace {

using ferrowin::AppResponsiveWidget;

// The platform's widgets that are drawn over a page by design.
constexpr const char *kOverlayClasses[] = {"ferrowin::ui::ToastOverlay", "ferrowin::ui::Drawer",
                                           "ferrowin::ui::BottomSheet",  "ferrowin::ui::SnackBar",
                                           "ferrowin::ui::FullScreenImage", "ferrowin::ui::SuggestionPopup",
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
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QProgressBar *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const ferrowin::ui::FitTextLabel *>(widget))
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
    const auto *area = widget->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(widget->parentWidget())
                                              : nullptr;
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
            needed += button->iconSize().width();
        if (needed > button->contentsRect().width() || metrics.height() > button->contentsRect().height())
            return QStringLiteral("needs %1x%2 for its text").arg(needed).arg(metrics.height());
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

// An icon font is drawn without falling back on other fonts, so a character it lacks
// comes out as an empty box.
std::optional<QString> emptyBoxes(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->pixmap().isNull())
            return std::nullopt;
        text = label->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const auto *tool = qobject_cast<const QToolButton *>(widget);
        if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;  // its text is not drawn
        text = button->text();
        text.remove(QLatin1Char('&'));
    } else {
        return std::nullopt;
    }
    const QFont font = widget->font();
    if (text.isEmpty() || !(font.styleStrategy() & QFont::NoFontMerging))
        return std::nullopt;
    const QFontMetrics metrics(font);
    QStringList lacking;
    for (const char32_t character : text.toUcs4()) {
        if (!metrics.inFontUcs4(character))
            lacking << QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (lacking.isEmpty())
        return std::nullopt;
    return QStringLiteral("draws empty boxes: its font \"%1\" lacks %2")
        .arg(QFontInfo(font).family(), lacking.join(QStringLiteral(", ")));
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

QStringList layerFaults(QWidget *layer, QWidget *window, std::vector<QWidget *> &overlays)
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
            faults << QStringLiteral("%1 is cut by %2").arg(describe(widget, window), describe(placement.cutBy, window));
        if (std::optional<QString> cut = textCut(widget))
            faults << QStringLiteral("%1 %2").arg(describe(widget, window), *cut);
        if (std::optional<QString> boxes = emptyBoxes(widget))
            faults << QStringLiteral("%1 %2").arg(describe(widget, window), *boxes);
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
                faults << QStringLiteral("%1 overlaps %2").arg(describe(content[i], window), describe(content[j], window));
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
        {AppResponsiveWidget::kMiniScreenBelow - 20, kHeight},                                         // mini
        {(AppResponsiveWidget::kMiniScreenBelow + AppResponsiveWidget::kMobileBelow) / 2, kHeight},  // mobile
        {(AppResponsiveWidget::kMobileBelow + AppResponsiveWidget::kDesktopFrom) / 2, kHeight},      // tablet
        {1280, kHeight},                                                                             // desktop
    };
}

QStringList layoutFaults(QWidget *window)
{
    QStringList faults;
    // The page first, then each overlay: an overlay may cover the page, but what is in it
    // must be as sound as the page itself.
    std::vector<QWidget *> layers{window};
    for (std::size_t layer = 0; layer < layers.size(); ++layer)
        faults << layerFaults(layers[layer], window, layers);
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

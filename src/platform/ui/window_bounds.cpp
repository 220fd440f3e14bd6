/*
 * Keeps application pop-ups inside the window they were opened from and draws empty text fields'
 * hints in italics, both through event filters installed on the application. On each Show,
 * PopupPlacement takes the opener's window rectangle in global coordinates and moves the pop-up
 * into it with placedInside. On each Polish, HintStyle connects a text field's change signal to a
 * restyle that sets italics while the field is empty and has a hint. Each installer keeps a static
 * pointer, so a second call installs nothing.
 */
#include "platform/ui/window_bounds.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace ferrowin::ui {
namespace {

// Dynamic property marking a field whose text signal is already connected.
constexpr char kHintFollowed[] = "ferrowinHintFollowed";

class PopupPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *popup = static_cast<QWidget *>(watched);
        // Only pop-up windows and menus are placed; other windows are left as shown.
        if (popup->windowType() != Qt::Popup && !qobject_cast<QMenu *>(popup))
            return false;
        const QWidget *opener = popup->parentWidget();
        const QWidget *window = opener ? opener->window() : nullptr;
        // A pop-up opened from another pop-up, or one with no opener window, is left where it is.
        if (!window || window == popup || window->windowType() == Qt::Popup)
            return false;
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        // A menu lists every entry: it moves but keeps its size. A drop-down's list scrolls.
        const QRect placed = placedInside(popup->geometry(), area, !qobject_cast<QMenu *>(popup));
        // Setting the geometry only when it differs avoids a needless move.
        if (placed != popup->geometry())
            popup->setGeometry(placed);
        return false;
    }
};

void showHintApart(QWidget *field, bool empty)
{
    // The font is left alone when its italics already match, so a field is not re-fonted on every
    // keystroke.
    if (field->font().italic() == empty)
        return;
    QFont font = field->font();
    font.setItalic(empty);
    field->setFont(font);
}

class HintStyle : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget can be polished more than once; the property keeps its signal from being
        // connected twice.
        if (event->type() != QEvent::Polish || watched->property(kHintFollowed).toBool())
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            follow(edit, &QLineEdit::textChanged, [edit] { return edit->text().isEmpty(); });
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched)) {
            follow(plain, &QPlainTextEdit::textChanged, [plain] { return plain->document()->isEmpty(); });
        } else if (auto *rich = qobject_cast<QTextEdit *>(watched)) {
            follow(rich, &QTextEdit::textChanged, [rich] { return rich->document()->isEmpty(); });
        }
        return false;
    }

private:
    template <typename Field, typename Signal, typename IsEmpty>
    static void follow(Field *field, Signal changed, IsEmpty isEmpty)
    {
        field->setProperty(kHintFollowed, true);
        const auto restyle = [field, isEmpty] {
            // Only a field with a hint shows one; any other keeps its font as it is.
            showHintApart(field, isEmpty() && !field->placeholderText().isEmpty());
        };
        QObject::connect(field, changed, field, restyle);
        restyle();
    }
};

}  // namespace

QRect placedInside(const QRect &popup, const QRect &area, bool shrink)
{
    QRect placed = popup;
    if (shrink)
        placed.setSize(popup.size().boundedTo(area.size()));
    // Right and bottom are pulled in before left and top, so a pop-up larger than area ends at
    // area's top left: a 300-wide pop-up at x 900 in area 0..999 first moves to 700..999; if it
    // were 1200 wide, moveLeft would then put it at 0.
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

void keepPopupsInsideTheirWindows()
{
    static PopupPlacement *placement = nullptr;
    if (!placement && qApp) {
        placement = new PopupPlacement(qApp);
        qApp->installEventFilter(placement);
    }
}

void drawHintsApart()
{
    static HintStyle *style = nullptr;
    if (!style && qApp) {
        style = new HintStyle(qApp);
        qApp->installEventFilter(style);
    }
}

}  // namespace ferrowin::ui

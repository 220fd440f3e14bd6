/*
 * A one-time code entry with a fixed number of digit boxes. Keys, input-method commits, pastes and
 * accessibility writes all end in setEnteredText. That method truncates to the length, restores
 * full opacity to the emptied boxes, repaints, and emits textChanged, plus completed when every
 * box is filled. Each typed digit starts its own box's Tween, whose callback writes m_opacity so
 * that paintEvent fades the digit in. A long left press offers the clipboard's code through a
 * confirmation dialog before pasting it.
 */
#include "platform/ui/otp_field.h"

#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/ui/animation_clock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace ferrowin::ui {
namespace {

constexpr int kMinimumGap = 4;

bool isDigit(QChar c)
{
    // Only ASCII 0 to 9 are accepted, whereas QChar::isDigit would also take other scripts'
    // digits.
    return c >= u'0' && c <= u'9';
}
constexpr int kPreferredGap = 12;

// The field as an editable text to screen readers and other assistive tools: its
// value is the code, and setting the value enters it.
class OtpFieldAccessible : public QAccessibleWidget {
public:
    explicit OtpFieldAccessible(OtpField *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            field()->enterText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

private:
    OtpField *field() const { return static_cast<OtpField *>(widget()); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // Qt asks this factory about every accessible object; returning null for anything but an
    // OtpField widget leaves those objects to Qt's other factories.
    if (className == QLatin1String(OtpField::staticMetaObject.className()) && object && object->isWidgetType())
        return new OtpFieldAccessible(static_cast<OtpField *>(object));
    return nullptr;
}

void installAccessibleFactory()
{
    // A static's initialiser runs only once, so the factory is registered once however many fields
    // are built.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The question of a long press, as the user reads it.
services::ConfirmationQuestion pasteQuestion(const QString &code)
{
    return {.title = QStringLiteral("Paste Code"),
            .message = QStringLiteral("Do you want to paste this code ") + code + QStringLiteral(" ?"),
            .confirmLabel = QStringLiteral("Paste"),
            .cancelLabel = QStringLiteral("Cancel")};
}

}  // namespace

OtpField::OtpField(int length, QWidget *parent)
    : QWidget(parent), m_length(std::max(1, length)), m_opacity(m_length, 1.0)
{
    installAccessibleFactory();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    for (int i = 0; i < m_length; ++i)
        m_fades.push_back(new Tween(std::chrono::milliseconds(kFadeMs), this));
}

OtpField::~OtpField() = default;

void OtpField::setColors(const QColor &filled, const QColor &typing, const QColor &empty)
{
    m_filled = filled;
    m_typing = typing;
    m_empty = empty;
    update();
}

QSize OtpField::sizeHint() const
{
    return {m_length * kCellWidth + (m_length + 1) * kPreferredGap, kCellHeight + 2 * kBorderWidth};
}

QSize OtpField::minimumSizeHint() const
{
    return {m_length * kCellWidth + (m_length + 1) * kMinimumGap, kCellHeight + 2 * kBorderWidth};
}

QRect OtpField::cellRect(int index) const
{
    // The boxes stand at equal gaps, the same before the first and after the last.
    const int gap = std::max(0, (width() - m_length * kCellWidth) / (m_length + 1));
    // Integer division can leave a few pixels over, so used and left recentre the row to split
    // that remainder evenly. A widget too narrow for the cells gives a gap of 0 and a negative
    // left, and the boxes then overflow both sides equally.
    const int used = m_length * kCellWidth + (m_length - 1) * gap;
    const int left = (width() - used) / 2;
    return {left + index * (kCellWidth + gap), (height() - kCellHeight) / 2, kCellWidth, kCellHeight};
}

OtpField::CellState OtpField::cellState(int index) const
{
    // The caret sits on the next empty box, or on the last box once all are filled, so a full,
    // focused field still shows its last box as typing.
    const int typing = std::min<int>(m_text.size(), m_length - 1);
    if (hasFocus() && index == typing)
        return CellState::Typing;
    return index < m_text.size() ? CellState::Filled : CellState::Empty;
}

double OtpField::characterOpacity(int index) const
{
    return index >= 0 && index < m_length ? m_opacity[index] : 0.0;
}

void OtpField::setEnteredText(QString text)
{
    text.truncate(m_length);
    // Returning early on an unchanged code keeps textChanged and completed from firing again, for
    // example when the same code is pasted twice.
    if (text == m_text)
        return;
    m_text = std::move(text);
    // Boxes past the new end, after a backspace or a shorter paste, stop fading and return to full
    // opacity. A digit later set there by a paste, which starts no fade, then shows fully.
    for (int i = m_text.size(); i < m_length; ++i) {
        m_fades[i]->stop();
        m_opacity[i] = 1.0;
    }
    update();
    emit textChanged(m_text);
    // completed fires on any change that leaves every box filled, not only on the last keystroke.
    if (m_text.size() == m_length)
        emit completed(m_text);
}

void OtpField::enterText(const QString &text)
{
    setEnteredText(text);
}

void OtpField::paste(const QString &clipboardText)
{
    // Surrounding whitespace is dropped before cutting to the length, so a copied " 123456\n"
    // fills six boxes.
    setEnteredText(clipboardText.trimmed().left(m_length));
}

void OtpField::offerPaste()
{
    const QString code = QGuiApplication::clipboard()->text().trimmed().left(m_length);
    if (code.isEmpty())
        return;
    // The coroutine holds a QPointer and its own copy of the code, because the field may be
    // destroyed while the dialog is open.
    auto ask = [](QPointer<OtpField> field, QString code) -> QCoro::Task<> {
        const bool agreed = co_await services::confirmationDialogs().confirm(pasteQuestion(code));
        if (agreed && field)
            field->paste(code);
    };
    async::spawn(ask(this, code));
}

void OtpField::typeCharacters(const QString &typed)
{
    // A numeric keyboard types digits only.
    QString text = m_text;
    for (const QChar c : typed) {
        if (isDigit(c) && text.size() < m_length) {
            const qsizetype index = text.size();
            text.append(c);
            // Each accepted digit fades in over kFadeMs along an InOutQuad curve, repainting only
            // its own box. Non-digits and digits beyond the length are dropped without notice.
            m_fades[index]->run(0.0, 1.0, [this, index](double progress) {
                m_opacity[index] = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(progress);
                update(cellRect(int(index)));
            });
        }
    }
    // The whole batch is applied at once, so a commit of several digits emits textChanged only
    // once.
    setEnteredText(text);
}

void OtpField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // The paste shortcut pastes at once, without the question that a long press asks.
        paste(QGuiApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Backspace) {
        setEnteredText(m_text.left(std::max<qsizetype>(0, m_text.size() - 1)));
    } else if (!event->text().isEmpty() && isDigit(event->text().front())) {
        typeCharacters(event->text());
    } else {
        // Keys not handled here, such as Tab, go on to QWidget so that they keep working.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OtpField::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        typeCharacters(event->commitString());
    event->accept();
}

QVariant OtpField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(inputMethodHints());
    case Qt::ImCursorRectangle:
        // Input methods are given the caret box that cellState marks, so they can place themselves
        // next to it.
        return cellRect(std::min<int>(m_text.size(), m_length - 1));
    case Qt::ImSurroundingText:
        return m_text;
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return int(m_text.size());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void OtpField::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    // Each press gets its own number. The timer offers the paste only if the button is still down
    // and no later press has begun, so a quick release and re-press within kLongPressMs does not
    // count as a long press.
    const quint64 press = ++m_pressCount;
    services::Timers::singleShot(std::chrono::milliseconds(kLongPressMs), this, [this, press] {
        if (m_pressed && press == m_pressCount)
            offerPaste();
    });
    event->accept();
}

void OtpField::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void OtpField::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void OtpField::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void OtpField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont digitFont = font();
    // Digits use a fixed 22-pixel bold face built from the widget's font, whatever that font's
    // size.
    digitFont.setPixelSize(22);
    digitFont.setBold(true);
    painter.setFont(digitFont);
    for (int i = 0; i < m_length; ++i) {
        const QRectF box =
            QRectF(cellRect(i))
                .adjusted(kBorderWidth / 2.0, kBorderWidth / 2.0, -kBorderWidth / 2.0, -kBorderWidth / 2.0);
        const CellState state = cellState(i);
        const QColor border = state == CellState::Typing ? m_typing : state == CellState::Filled ? m_filled : m_empty;
        painter.setPen(QPen(border, kBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kCellRadius, kCellRadius);
        if (i < m_text.size()) {
            QColor ink = palette().color(QPalette::Text);
            // The digit's alpha follows its fade, which the Tween callback in typeCharacters
            // writes.
            ink.setAlphaF(float(m_opacity[i]));
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, QString(m_text[i]));
        }
    }
}

}  // namespace ferrowin::ui

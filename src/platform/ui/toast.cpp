/*
 * Toast is a frame holding a standard style icon and a wrapped plain-text label, coloured from an
 * accent: a pale wash behind, an accent border and an accent shadow. ToastOverlay is a child of
 * the window holding a vertical layout of toasts with the newest at index 0. showToast adds a
 * toast, trims the oldest past maxShown, and arms a timer that calls dismiss, which removes the
 * toast and hides the overlay once the stack is empty. place sizes the overlay to its stack and
 * puts it in the window's top end corner, again on each window resize or layout-direction change.
 */
#include "platform/ui/toast.h"

#include "platform/services/timers.h"
#include "platform/ui/accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::ui {
namespace {

constexpr int kToastWidth = 340;
// Room around the stack for the toasts' shadows.
constexpr int kStackMargin = 16;

// Success, and any value the switch does not name, reach the final return.
QStyle::StandardPixmap iconOf(ToastType type)
{
    switch (type) {
    case ToastType::Error:
        return QStyle::SP_MessageBoxCritical;
    case ToastType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case ToastType::Info:
        return QStyle::SP_MessageBoxInformation;
    case ToastType::Success:
        break;
    }
    return QStyle::SP_DialogApplyButton;
}

// The flat coloured look: a light wash of the accent behind dark text.
QColor washOf(const QColor &accent)
{
    const QColor white(Qt::white);
    // A 14% accent and 86% white mix: a pure red accent (1, 0, 0) gives (1, 0.86, 0.86).
    constexpr double share = 0.14;
    return QColor::fromRgbF(white.redF() + (accent.redF() - white.redF()) * share,
                            white.greenF() + (accent.greenF() - white.greenF()) * share,
                            white.blueF() + (accent.blueF() - white.blueF()) * share);
}

}  // namespace

QString toastTypeName(ToastType type)
{
    switch (type) {
    case ToastType::Error:
        return QStringLiteral("error");
    case ToastType::Warning:
        return QStringLiteral("warning");
    case ToastType::Info:
        return QStringLiteral("info");
    case ToastType::Success:
        break;
    }
    return QStringLiteral("success");
}

Toast::Toast(ToastType type, const QString &text, const QColor &accent, QWidget *parent)
    : QFrame(parent), m_type(type), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("toast"));
    setAccessibleName(text);
    setAccessibleDescription(toastTypeName(type));
    // A reader speaks the toast as it shows, and the focus stays where it was.
    presentAsMessage(this);
    // The QFrame#toast selector styles only this frame, so the label rule can give the texts a
    // dark colour with no background or border.
    setStyleSheet(QStringLiteral("QFrame#toast { background-color: %1; border: 1px solid %2; border-radius: 12px; }"
                                 "QLabel { color: #1c1b1f; background: transparent; border: none; }")
                      .arg(washOf(accent).name(), accent.name()));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("toastIcon"));
    icon->setPixmap(style()->standardIcon(iconOf(type)).pixmap(24, 24));

    m_text->setObjectName(QStringLiteral("toastMessage"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setText(text);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(accent);
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(16);
    setGraphicsEffect(shadow);
}

QString Toast::text() const
{
    return m_text->text();
}

ToastOverlay::ToastOverlay(QWidget *window) : QWidget(window), m_window(window), m_stack(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("toastOverlay"));
    // A toast is read, never pressed: a press where it stands reaches the control under it
    // (a tab, an app-bar button), which the toast hides only for a few seconds.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stack->setContentsMargins(kStackMargin, kStackMargin, kStackMargin, kStackMargin);
    m_stack->setSpacing(8);
    // The layout fixes the overlay at its own size hint, so adjustSize in place makes the overlay
    // exactly as large as the stack.
    m_stack->setSizeConstraint(QLayout::SetFixedSize);
    window->installEventFilter(this);
    // Hidden until the first toast arrives.
    hide();
}

void ToastOverlay::showToast(ToastType type, const QString &text, const QColor &accent)
{
    auto *toast = new Toast(type, text, accent, this);
    // A window 300 wide leaves 268 for a toast, 1000 wide gives the cap of 340, and 20 wide clamps
    // to 1; with the window gone the cap is used.
    const int room = m_window ? m_window->width() - 2 * kStackMargin : kToastWidth;
    toast->setFixedWidth(std::clamp(room, 1, kToastWidth));
    // Index 0 puts the newest on top, which is why toasts() lists newest first.
    m_stack->insertWidget(0, toast);
    toast->show();
    // The oldest is the last item; a sixth toast with maxShown 5 dismisses the one at index 5.
    while (m_stack->count() > maxShown)
        dismiss(static_cast<Toast *>(m_stack->itemAt(m_stack->count() - 1)->widget()));
    services::Timers::singleShot(displayTime, toast, [this, toast] { dismiss(toast); });
    const bool overlayShown = isVisible();
    show();
    raise();
    place();
    // A toast that shows with the overlay has told no reader of its own showing.
    if (!overlayShown)
        announce(toast);
}

QList<Toast *> ToastOverlay::toasts() const
{
    QList<Toast *> shown;
    // Only showToast adds to the stack, and it adds only Toast widgets.
    for (int i = 0; i < m_stack->count(); ++i)
        shown.append(static_cast<Toast *>(m_stack->itemAt(i)->widget()));
    return shown;
}

bool ToastOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // A change of layout direction moves the end corner from one side to the other.
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    return QWidget::eventFilter(watched, event);
}

void ToastOverlay::dismiss(Toast *toast)
{
    if (m_stack->indexOf(toast) < 0)
        return;  // gave way to newer ones before its time ran out
    m_stack->removeWidget(toast);
    toast->hide();
    toast->deleteLater();
    // An empty overlay is hidden; otherwise the stack shrank and the overlay is resized to it.
    if (m_stack->count() == 0)
        hide();
    else
        place();
}

void ToastOverlay::place()
{
    if (!m_window)
        return;
    // The layout is activated first so that adjustSize sees the stack after the latest insert or
    // removal.
    m_stack->activate();
    adjustSize();
    // With toasts 340 wide the overlay is 372 wide; in a window 1000 wide it goes to x = 628
    // left-to-right, or x = 0 right-to-left.
    const bool endIsRight = m_window->layoutDirection() == Qt::LeftToRight;
    move(endIsRight ? m_window->width() - width() : 0, 0);
}

}  // namespace ferrowin::ui

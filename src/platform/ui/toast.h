#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;
class QVBoxLayout;

namespace ferrowin::ui {

enum class ToastType { Success, Error, Warning, Info };

// "success", "error", "warning" or "info".
QString toastTypeName(ToastType type);

// One message of the overlay. Its text is always shown as plain text: messages come
// from the server and must never be read as markup.
class Toast : public QFrame {
    Q_OBJECT
public:
    Toast(ToastType type, const QString &text, const QColor &accent, QWidget *parent = nullptr);

    ToastType type() const { return m_type; }
    QString text() const;

private:
    ToastType m_type;
    QLabel *m_text;
};

// Short messages stacked in the top end corner of a window (top right for
// left-to-right text), the newest on top; each closes by itself after displayTime.
// The overlay is as large as its stack, so it never takes clicks meant for the
// window elsewhere.
class ToastOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds displayTime{4000};
    // More at once would cover the window; the oldest gives way.
    static constexpr int maxShown = 5;

    explicit ToastOverlay(QWidget *window);

    void showToast(ToastType type, const QString &text, const QColor &accent);
    // The toasts shown, newest first.
    QList<Toast *> toasts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dismiss(Toast *toast);
    void place();

    QPointer<QWidget> m_window;
    QVBoxLayout *m_stack;
};

}  // namespace ferrowin::ui

#pragma once

#include "platform/ui/glyph.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace ferrowin::ui {

// A message across the top of a window, over its pages: an icon, a title and a text
// (always plain text), and at most one action. It stays until it is dismissed or shows
// the next message.
class TopBanner : public QFrame {
    Q_OBJECT
public:
    struct Message {
        Glyph icon;     // none: no icon
        QString title;  // "": no title line
        QString text;
        QString actionLabel;  // "": no action
        std::function<void()> action;
        QColor background;  // none: the colours set last
        QColor foreground;
    };

    // Hidden until it shows a message; named name for tests and screen readers.
    TopBanner(QWidget *window, const QString &name);

    void present(Message message);
    void dismiss();
    // The colours of the message shown, and of the next unless it names its own.
    void setColours(const QColor &background, const QColor &foreground);

    QString title() const;
    QString text() const;
    QPushButton *actionButton() const { return m_action; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_window;
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_text;
    QPushButton *m_action;
    std::function<void()> m_onAction;
};

}  // namespace ferrowin::ui

#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>

#include <chrono>

namespace ferrowin::ui {

// A short message at the bottom of a window that goes by itself; a new one takes the
// place of the one shown.
class SnackBar : public QLabel {
    Q_OBJECT
    // The theme's colours of the bar and of its text.
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor)
    Q_PROPERTY(QColor barTextColor READ barTextColor WRITE setBarTextColor)
public:
    static constexpr std::chrono::milliseconds kDisplayTime{4000};

    static SnackBar *show(QWidget *host, const QString &text, std::chrono::milliseconds displayTime = kDisplayTime);
    // The snack bar shown in host's window, or nullptr.
    static SnackBar *shown(const QWidget *host);

    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &color);
    QColor barTextColor() const { return palette().color(QPalette::WindowText); }
    void setBarTextColor(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text);
    void place();

    QColor m_barColor{0x32, 0x32, 0x32};
};

}  // namespace ferrowin::ui

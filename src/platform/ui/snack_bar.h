#pragma once

#include <QLabel>
#include <QPointer>

#include <chrono>

namespace ferrowin::ui {

// A short message at the bottom of a window that goes by itself; a new one takes the
// place of the one shown.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDisplayTime{4000};

    static SnackBar *show(QWidget *host, const QString &text, std::chrono::milliseconds displayTime = kDisplayTime);
    // The snack bar shown in host's window, or nullptr.
    static SnackBar *shown(const QWidget *host);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text);
    void place();
};

}  // namespace ferrowin::ui

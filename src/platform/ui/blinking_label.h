#pragma once

#include <QColor>
#include <QLabel>

class QTimer;

namespace ferrowin::ui {

// A line of plain text that fades in and out while it is shown, to tell that the
// program is busy.
class BlinkingLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kPhaseMs = 700;

    explicit BlinkingLabel(const QString &text, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintPhase();

    QColor m_color;
    bool m_dim = false;
    QTimer *m_timer;
};

}  // namespace ferrowin::ui

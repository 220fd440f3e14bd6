#pragma once

#include <QColor>
#include <QLabel>

class QTimer;

namespace ferrowin::ui {

// A line of plain text that fades in and out while it is shown, to tell that the
// program is busy. At its faintest it still reads on the background it is given.
class BlinkingLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kPhaseMs = 700;

    explicit BlinkingLabel(const QString &text, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // The colour at its brightest, and what the text stands on: the faint phase goes
    // toward the background no further than 4.5:1 against it.
    void setColor(const QColor &color, const QColor &background);
    QColor faintColor() const { return m_faint; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintPhase();

    QColor m_color;
    QColor m_faint;
    bool m_dim = false;
    QTimer *m_timer;
};

}  // namespace ferrowin::ui

#pragma once

#include "platform/ui/animation_clock.h"

#include <QColor>
#include <QWidget>

namespace ferrowin::ui {

// An indeterminate circular progress indicator: an arc turning while it is shown.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgress(int diameter = 36, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    QColor m_color{0x00, 0x83, 0x8f};
    FrameTicker m_ticker;
    int m_angle = 0;
};

}  // namespace ferrowin::ui

#pragma once

#include "platform/ui/animation_clock.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace ferrowin::ui {

// The stand-in for a list while its first page loads: rows drawn as placeholder bars
// under a moving shimmer. Row texts only give the bars their length; they are never drawn.
class ShimmerSkeleton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)
public:
    struct Row {
        QString title;
        QString subtitle;
        int trailingSide = 0;  // 0 for no trailing icon
    };

    static constexpr std::chrono::milliseconds kSweep{1500};

    ShimmerSkeleton(std::vector<Row> rows, int margin, QWidget *parent = nullptr);

    const std::vector<Row> &rows() const { return m_rows; }
    QColor baseColor() const { return m_base; }
    void setBaseColor(const QColor &color);
    QColor highlightColor() const { return m_highlight; }
    void setHighlightColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::vector<Row> m_rows;
    int m_margin;
    QColor m_base{0xE0, 0xE0, 0xE0};
    QColor m_highlight{0xF5, 0xF5, 0xF5};
    FrameTicker m_ticker;
    double m_phase = 0.0;  // 0 to 1 across the sweep
};

}  // namespace ferrowin::ui

#pragma once

#include "app/dataModels/dashboard_data.h"

#include <QList>
#include <QWidget>

namespace ferrowin::ui {
class BarChart;
}

namespace ferrowin::homePage {

using models::dashboard_data::VisitGraph;

// The visits of the days at positions 1 to 7 of the list (the first point is not
// drawn), one bar each, labelled with the day of the month, and with the short month
// name too on wide windows.
class BarChartUsers : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstDrawn = 1;
    static constexpr int kLastDrawn = 7;

    explicit BarChartUsers(QList<VisitGraph> visits, QWidget *parent = nullptr);

    const QList<VisitGraph> &visits() const { return m_visits; }
    ui::BarChart *chart() const { return m_chart; }
    // The bars drawn, in order; none when the days shown had no visit at all.
    QList<qreal> barHeights() const;
    QStringList labels() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The points that exist among positions 1 to 7.
    QList<VisitGraph> drawnPoints() const;
    void build();
    void colour();

    QList<VisitGraph> m_visits;
    ui::BarChart *m_chart;
    bool m_wideLabels = false;
};

// The visit panel: its caption over the chart.
class Users : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 400;

    explicit Users(QList<VisitGraph> visits, QWidget *parent = nullptr);

    BarChartUsers *chart() const { return m_chart; }

private:
    BarChartUsers *m_chart;
};

}  // namespace ferrowin::homePage

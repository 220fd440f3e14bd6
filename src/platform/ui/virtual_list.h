#pragma once

#include <QAbstractScrollArea>

#include <deque>
#include <functional>
#include <vector>

namespace ferrowin::ui {

// Heights of a list's rows: measured ones where a row was built, the mean of the
// measured ones for the rest. Offsets and the row at an offset take O(log n), so a
// scroll step costs the same for a hundred rows as for fifty thousand.
class RowHeights {
public:
    explicit RowHeights(int fallbackEstimate = 48) : m_fallback(fallbackEstimate) {}

    int count() const { return int(m_height.size()); }
    // Keeps the measurements of the rows below the new count; new rows are unmeasured.
    void resize(int count);
    // Forgets every measurement (the rows' width changed).
    void forgetMeasurements();

    bool isMeasured(int row) const { return m_height[std::size_t(row)] >= 0; }
    int height(int row) const;
    void setHeight(int row, int height);
    int estimate() const;

    // The offset of a row's top edge; count() gives the whole height.
    qint64 top(int row) const;
    qint64 total() const { return top(count()); }
    // The row that holds the offset, clamped to the first and the last row.
    int rowAt(qint64 offset) const;

private:
    void push(int height);

    int m_fallback;
    std::vector<int> m_height;  // -1 while unmeasured
    // Binary indexed trees over the measured rows (1-based): their heights and how many.
    std::vector<qint64> m_sumTree{0};
    std::vector<int> m_countTree{0};
    qint64 m_measuredSum = 0;
    int m_measuredCount = 0;
};

// A vertically scrolling list that builds only the rows in and near its viewport, from
// a row builder, and releases the rows that scroll far out of it. Each built row is as
// high as its content at the list's width; rows not built yet count with an estimate,
// so the scroll range always covers every row. The row at the top of the viewport stays
// in place when rows above it change height.
class VirtualList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of a row; the list owns it from then on. nullptr counts as an
    // empty row.
    using RowBuilder = std::function<QWidget *(QWidget *context, int index)>;

    explicit VirtualList(QWidget *parent = nullptr);
    ~VirtualList() override;

    void setRowBuilder(RowBuilder builder);
    void setEstimatedRowHeight(int height);
    // How close to the end of the scroll range counts as the end (100 by default).
    void setEndDistance(int distance) { m_endDistance = distance; }

    int rowCount() const { return m_heights.count(); }
    // Sets the number of rows. Rows below firstStale keep their widgets and heights;
    // rows from firstStale on are built anew when they are shown. firstStale 0 starts
    // the list over at the top.
    void setRows(int count, int firstStale);

    // The widget of a row while it is built, else nullptr.
    QWidget *rowWidget(int index) const;
    int builtRowCount() const { return int(m_built.size()); }
    int firstBuiltRow() const { return m_firstBuilt; }
    // A row's place in the list's content (top 0 is the first row's top edge); an empty
    // rectangle for a row the list does not have.
    QRect rowRect(int index) const;
    // The remaining scroll distance is at most the end distance, or the rows do not
    // fill the viewport; never while the list is hidden.
    bool endInView();

signals:
    // The user scrolled, or the list was resized, with the end within the end distance;
    // once per scroll step.
    void endReached();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *ensureBuilt(int index);
    int measure(QWidget *row) const;
    void releaseOutside(int first, int last);
    void releaseAll();
    void layoutRows();
    void layoutPass();
    void remeasureBuilt();
    void scrollToShow(QWidget *inside);
    void orderFocus();

    RowBuilder m_builder;
    RowHeights m_heights;
    std::deque<QWidget *> m_built;  // rows m_firstBuilt, m_firstBuilt + 1, ...
    int m_firstBuilt = 0;
    int m_endDistance = 100;
    int m_measuredWidth = -1;
    bool m_inLayout = false;
    bool m_remeasurePending = false;
};

}  // namespace ferrowin::ui

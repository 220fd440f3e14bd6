#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QLayoutItem;

namespace ferrowin::ui {

inline constexpr int kGridColumns = 12;
// Window widths at which the cells' spans change.
inline constexpr int kGridMediumWidth = 596;
inline constexpr int kGridWideWidth = 897;

// A cell of the twelve-column grid: it holds one element with 5 pixels of space
// around it and spans a number of columns that depends on the width of the window
// (not of the grid), so every grid of a window breaks at the same widths.
class GridCell : public QWidget {
    Q_OBJECT
public:
    struct Spans {
        int narrow;  // window narrower than 596
        int medium;  // 596 to under 897
        int wide;    // 897 and wider
    };

    GridCell(Spans spans, QWidget *child, QWidget *parent = nullptr);

    int span(int windowWidth) const;
    QWidget *child() const { return m_child; }

private:
    Spans m_spans;
    QWidget *m_child;
};

class OnePart : public GridCell {
    Q_OBJECT
public:
    explicit OnePart(QWidget *child, QWidget *parent = nullptr);
};

class TwoPart : public GridCell {
    Q_OBJECT
public:
    explicit TwoPart(QWidget *child, QWidget *parent = nullptr);
};

class ThreePart : public GridCell {
    Q_OBJECT
public:
    explicit ThreePart(QWidget *child, QWidget *parent = nullptr);
};

class FourPart : public GridCell {
    Q_OBJECT
public:
    explicit FourPart(QWidget *child, QWidget *parent = nullptr);
};

// Lays grid cells out in rows from the start edge, wrapping a cell onto the next row
// when its span no longer fits in the twelve columns.
class ResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    explicit ResponsiveGrid(QWidget *parent = nullptr);

    // Shows the cell, unless it was hidden explicitly before; a hidden cell takes no place.
    void addCell(GridCell *cell);
    const std::vector<GridCell *> &cells() const { return m_cells; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the cells for a grid of the given width; answers the height they need.
    int arrange(int width, bool apply) const;
    void watchWindow();

    std::vector<GridCell *> m_cells;
    QPointer<QWidget> m_watchedWindow;
};

}  // namespace ferrowin::ui

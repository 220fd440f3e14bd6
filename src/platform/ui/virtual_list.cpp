#include "platform/ui/virtual_list.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace ferrowin::ui {
namespace {

constexpr int lowBit(int index)
{
    return index & -index;
}

template <class T>
T prefix(const std::vector<T> &tree, int count)
{
    T sum = 0;
    for (int i = count; i > 0; i -= lowBit(i))
        sum += tree[std::size_t(i)];
    return sum;
}

template <class T>
void add(std::vector<T> &tree, int row, T delta)
{
    for (int i = row + 1; i < int(tree.size()); i += lowBit(i))
        tree[std::size_t(i)] += delta;
}

// Rows built beyond the viewport on each side, as a share of its height, so that a
// scroll step of less than that builds only the rows it brings into view.
constexpr int kOverscanDivisor = 2;
// Passes of one layout: a pass can move the scroll position (the end of the range was
// reached), which the next pass fills.
constexpr int kLayoutPasses = 3;

}  // namespace

void RowHeights::push(int height)
{
    const int n = count() + 1;
    qint64 sum = height >= 0 ? height : 0;
    int measured = height >= 0 ? 1 : 0;
    for (int j = n - 1; j > n - lowBit(n); j -= lowBit(j)) {
        sum += m_sumTree[std::size_t(j)];
        measured += m_countTree[std::size_t(j)];
    }
    m_height.push_back(height);
    m_sumTree.push_back(sum);
    m_countTree.push_back(measured);
}

void RowHeights::resize(int count)
{
    if (count < this->count()) {
        m_height.resize(std::size_t(count));
        m_sumTree.resize(std::size_t(count) + 1);
        m_countTree.resize(std::size_t(count) + 1);
        m_measuredSum = prefix(m_sumTree, count);
        m_measuredCount = prefix(m_countTree, count);
        return;
    }
    m_height.reserve(std::size_t(count));
    m_sumTree.reserve(std::size_t(count) + 1);
    m_countTree.reserve(std::size_t(count) + 1);
    while (this->count() < count)
        push(-1);
}

void RowHeights::forgetMeasurements()
{
    std::fill(m_height.begin(), m_height.end(), -1);
    std::fill(m_sumTree.begin(), m_sumTree.end(), 0);
    std::fill(m_countTree.begin(), m_countTree.end(), 0);
    m_measuredSum = 0;
    m_measuredCount = 0;
}

int RowHeights::height(int row) const
{
    const int measured = m_height[std::size_t(row)];
    return measured >= 0 ? measured : estimate();
}

void RowHeights::setHeight(int row, int height)
{
    int &stored = m_height[std::size_t(row)];
    const qint64 delta = height - std::max(stored, 0);
    const int newlyMeasured = stored < 0 ? 1 : 0;
    stored = height;
    add(m_sumTree, row, delta);
    add(m_countTree, row, newlyMeasured);
    m_measuredSum += delta;
    m_measuredCount += newlyMeasured;
}

int RowHeights::estimate() const
{
    return m_measuredCount > 0 ? int((m_measuredSum + m_measuredCount / 2) / m_measuredCount) : m_fallback;
}

qint64 RowHeights::top(int row) const
{
    const qint64 measured = prefix(m_sumTree, row);
    const int measuredRows = prefix(m_countTree, row);
    return measured + qint64(row - measuredRows) * estimate();
}

int RowHeights::rowAt(qint64 offset) const
{
    const int n = count();
    if (n == 0 || offset <= 0)
        return 0;
    const qint64 rowEstimate = estimate();
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    // Walks down the trees: pos rows end at or before the offset.
    int pos = 0;
    qint64 passed = 0;
    for (; step > 0; step /= 2) {
        const int next = pos + step;
        if (next > n)
            continue;
        const qint64 span = m_sumTree[std::size_t(next)] + qint64(step - m_countTree[std::size_t(next)]) * rowEstimate;
        if (passed + span <= offset) {
            pos = next;
            passed += span;
        }
    }
    return std::min(pos, n - 1);
}

VirtualList::VirtualList(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    // No stop of its own, an empty pane before its rows: the rows and their controls are
    // the stops, and the one focused scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    // The focus never rests on a row out of sight: a row reached by Tab scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && viewport()->isAncestorOf(now))
            scrollToShow(now);
    });
}

void VirtualList::scrollToShow(QWidget *inside)
{
    const QRect shown(inside->mapTo(viewport(), QPoint(0, 0)), inside->size());
    QScrollBar *bar = verticalScrollBar();
    if (shown.top() < 0)
        bar->setValue(bar->value() + shown.top());
    else if (shown.bottom() >= viewport()->height())
        bar->setValue(bar->value() + std::min(shown.bottom() + 1 - viewport()->height(), shown.top()));
}

void VirtualList::orderFocus()
{
    // Rows are built in any order (scrolling up builds the row above), and a row's own
    // controls may be made long after it (an opened row's actions): the Tab order is put
    // back to the rows' order, each row followed by its own controls.
    QWidget *previous = nullptr;
    for (QWidget *row : m_built) {
        if (!row)
            continue;
        QList<QWidget *> stops{row};
        stops += row->findChildren<QWidget *>();
        for (QWidget *stop : std::as_const(stops)) {
            if (!(stop->focusPolicy() & Qt::TabFocus) || stop->focusProxy())
                continue;
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

VirtualList::~VirtualList() = default;

void VirtualList::setRowBuilder(RowBuilder builder)
{
    m_builder = std::move(builder);
    setRows(rowCount(), 0);
}

void VirtualList::setEstimatedRowHeight(int height)
{
    const int count = rowCount();
    m_heights = RowHeights(height);
    releaseAll();
    m_heights.resize(count);
    layoutRows();
}

void VirtualList::setRows(int count, int firstStale)
{
    count = std::max(count, 0);
    firstStale = std::clamp(firstStale, 0, count);
    if (firstStale == 0) {
        releaseAll();
        m_heights.resize(0);
        m_inLayout = true;
        verticalScrollBar()->setValue(0);
        m_inLayout = false;
    } else {
        releaseOutside(m_firstBuilt, firstStale - 1);
    }
    m_heights.resize(std::min(firstStale, m_heights.count()));
    m_heights.resize(count);
    layoutRows();
}

QWidget *VirtualList::rowWidget(int index) const
{
    const int offset = index - m_firstBuilt;
    return offset >= 0 && offset < int(m_built.size()) ? m_built[std::size_t(offset)] : nullptr;
}

QRect VirtualList::rowRect(int index) const
{
    if (index < 0 || index >= m_heights.count())
        return {};
    return QRect(0, int(m_heights.top(index)), viewport()->width(), m_heights.height(index));
}

bool VirtualList::endInView()
{
    if (!isVisible())
        return false;
    const QScrollBar *bar = verticalScrollBar();
    return bar->maximum() - bar->value() <= m_endDistance;
}

QWidget *VirtualList::ensureBuilt(int index)
{
    if (QWidget *built = rowWidget(index))
        return built;
    const bool before = !m_built.empty() && index == m_firstBuilt - 1;
    const bool after = !m_built.empty() && index == m_firstBuilt + int(m_built.size());
    if (!before && !after) {
        // A jump: nothing built joins the new place.
        releaseAll();
        m_firstBuilt = index;
    }
    QWidget *row = m_builder ? m_builder(viewport(), index) : nullptr;
    if (!row)
        row = new QWidget(viewport());
    if (row->parentWidget() != viewport())
        row->setParent(viewport());
    row->ensurePolished();
    if (before) {
        m_built.push_front(row);
        --m_firstBuilt;
    } else {
        m_built.push_back(row);
    }
    return row;
}

int VirtualList::measure(QWidget *row) const
{
    int height = row->hasHeightForWidth() ? row->heightForWidth(viewport()->width()) : -1;
    if (height < 0)
        height = row->sizeHint().height();
    return std::max(std::clamp(height, row->minimumHeight(), row->maximumHeight()), 0);
}

// Rows go later, not at once: the event that scrolled the list may still be on its way
// through one of them.
static void release(QWidget *row)
{
    row->hide();
    row->deleteLater();
}

void VirtualList::releaseOutside(int first, int last)
{
    while (!m_built.empty() && m_firstBuilt < first) {
        release(m_built.front());
        m_built.pop_front();
        ++m_firstBuilt;
    }
    while (!m_built.empty() && m_firstBuilt + int(m_built.size()) - 1 > last) {
        release(m_built.back());
        m_built.pop_back();
    }
    if (m_built.empty())
        m_firstBuilt = 0;
}

void VirtualList::releaseAll()
{
    for (QWidget *row : m_built)
        release(row);
    m_built.clear();
    m_firstBuilt = 0;
}

void VirtualList::layoutRows()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        const int before = verticalScrollBar()->value();
        layoutPass();
        if (verticalScrollBar()->value() == before)
            break;
    }
    m_inLayout = false;
}

void VirtualList::layoutPass()
{
    QScrollBar *bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    const int width = viewport()->width();
    const int n = rowCount();
    if (n == 0) {
        releaseAll();
        bar->setRange(0, 0);
        return;
    }
    const int overscan = viewHeight / kOverscanDivisor;
    const qint64 value = bar->value();
    const int anchor = m_heights.rowAt(value);
    qint64 offset = value - m_heights.top(anchor);
    if (width != m_measuredWidth) {
        m_measuredWidth = width;
        m_heights.forgetMeasurements();
    }
    const auto measureRow = [this](int index) {
        QWidget *row = ensureBuilt(index);
        if (!m_heights.isMeasured(index))
            m_heights.setHeight(index, measure(row));
    };
    measureRow(anchor);
    offset = std::clamp<qint64>(offset, 0, std::max(m_heights.height(anchor) - 1, 0));

    int last = anchor;
    for (qint64 bottom = m_heights.height(anchor) - offset; last + 1 < n && bottom < viewHeight + overscan;) {
        measureRow(++last);
        bottom += m_heights.height(last);
    }
    int first = anchor;
    for (qint64 top = -offset; first > 0 && top > -overscan;) {
        measureRow(--first);
        top -= m_heights.height(first);
    }
    releaseOutside(first, last);

    const qint64 maximum = std::max<qint64>(m_heights.total() - viewHeight, 0);
    const qint64 kept = std::clamp<qint64>(m_heights.top(anchor) + offset, 0, maximum);
    bar->setRange(0, int(maximum));
    bar->setPageStep(viewHeight);
    bar->setValue(int(kept));
    for (int index = first; index <= last; ++index) {
        QWidget *row = rowWidget(index);
        row->setGeometry(0, int(m_heights.top(index) - kept), width, m_heights.height(index));
        if (row->isHidden())
            row->show();
    }
    orderFocus();
}

void VirtualList::remeasureBuilt()
{
    bool changed = false;
    for (int index = m_firstBuilt; index < m_firstBuilt + int(m_built.size()); ++index) {
        const int height = measure(rowWidget(index));
        if (!m_heights.isMeasured(index) || m_heights.height(index) != height) {
            m_heights.setHeight(index, height);
            changed = true;
        }
    }
    if (changed)
        layoutRows();
}

void VirtualList::scrollContentsBy(int, int)
{
    if (m_inLayout)
        return;
    layoutRows();
    if (endInView())
        emit endReached();
}

void VirtualList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
    if (endInView())
        emit endReached();
}

void VirtualList::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    layoutRows();
}

bool VirtualList::viewportEvent(QEvent *event)
{
    // A row's content changed its size hint (rows have no layout around them, so Qt
    // asks their parent, the viewport).
    if (event->type() == QEvent::LayoutRequest) {
        remeasureBuilt();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// At the end there is nothing left to scroll, so a further turn of the wheel downwards
// is the user's way of asking for more.
void VirtualList::wheelEvent(QWheelEvent *event)
{
    const int before = verticalScrollBar()->value();
    QAbstractScrollArea::wheelEvent(event);
    if (event->angleDelta().y() < 0 && verticalScrollBar()->value() == before && endInView())
        emit endReached();
}

}  // namespace ferrowin::ui

#pragma once

#include "platform/ui/animation_clock.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace ferrowin::ui {

// Pages side by side, each as wide as the pager, one shown at a time. A horizontal drag
// of more than a fifth of the width turns to the neighbouring page; moving to a page in
// code slides there, over kSlide on the program's timer facility.
class SwipePager : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSlide{250};

    explicit SwipePager(QWidget *parent = nullptr);

    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    // Slides to the page; an index outside the pages does nothing.
    void animateToPage(int index);

signals:
    // The page shown changed, by a swipe or in code.
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placePages(double offset);
    void slideTo(int index);

    QList<QWidget *> m_pages;
    int m_current = 0;
    double m_offset = 0;  // in pages: 1.5 is half-way from page 1 to page 2
    std::optional<int> m_dragStartX;
    double m_dragStartOffset = 0;
    Tween m_slide;
};

}  // namespace ferrowin::ui

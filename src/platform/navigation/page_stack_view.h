#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace ferrowin::nav {

// The page area of a navigator: holds the pages of one stack, shows the top one and
// slides pages in horizontally when the top changes. The router decides which page is
// on top; this widget only shows it.
class PageStackView : public QWidget {
    Q_OBJECT
public:
    enum class Direction {
        Forward,   // the new page slides in from the right over the old one
        Backward,  // the old page slides out to the right, uncovering the new one
    };

    static constexpr int kDefaultTransitionMs = 300;

    explicit PageStackView(QWidget *parent = nullptr);

    // 0 switches pages at once (tests).
    void setTransitionDuration(int milliseconds) { m_durationMs = milliseconds; }
    int transitionDuration() const { return m_durationMs; }

    // Takes a page into the area, hidden until it is shown; it paints its whole background.
    void addPage(QWidget *page);
    // Shows page on top. The retired pages are deleted: those off screen at once, the
    // old top page when it has slid away. A transition still running ends at once.
    void showPage(QWidget *page, Direction direction, const QList<QWidget *> &retired);
    QWidget *currentPage() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void finishTransition();
    void fitPages();

    int m_durationMs = kDefaultTransitionMs;
    QPointer<QWidget> m_current;
    QPointer<QVariantAnimation> m_animation;
    QPointer<QWidget> m_outgoing;  // the previous top page while a transition runs
    bool m_outgoingRetired = false;
};

}  // namespace ferrowin::nav

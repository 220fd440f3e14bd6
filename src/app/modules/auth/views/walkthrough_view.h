#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace ferrowin {

class RmButton;
class WalkthroughController;

namespace ui {
class SwipePager;
}

// The introduction: three pictures with their words, the page dots and the way on.
class WalkthroughView : public QWidget {
    Q_OBJECT
public:
    explicit WalkthroughView(WalkthroughController &controller, QWidget *parent = nullptr);

    ui::SwipePager *pager() const { return m_pager; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int index);

    WalkthroughController &m_controller;
    ui::SwipePager *m_pager;
    QList<QLabel *> m_images;
    QList<QWidget *> m_imageGaps;
    QWidget *m_dots;
    QToolButton *m_next;
    RmButton *m_getStarted;
    int m_shownPage = -1;  // none yet: the first page is read with the window
};

}  // namespace ferrowin

#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class QVBoxLayout;

namespace ferrowin::ui {

class Tween;

// A panel at one edge of a host widget. Undocked, it stays out of sight until opened and
// then slides in over the host's content, over a dimmed backdrop that closes it when
// pressed. Docked, its content leaves the panel and stands in dockSlot(), which the host
// places in its own layout beside the page. The content widget is the same one in both
// places: docking never rebuilds it. An open panel holds the keyboard: it takes the focus,
// Tab and Shift+Tab go round its controls only, Escape closes it, and the focus goes back
// to where it was before it opened.
class Drawer : public QWidget {
    Q_OBJECT
public:
    enum class Edge { Start, End };
    static constexpr std::chrono::milliseconds kSlideDuration{250};

    Drawer(Edge edge, QWidget *host);
    ~Drawer() override;

    Edge edge() const { return m_edge; }
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setPanelWidth(int width);
    QWidget *panel() const { return m_panel; }

    bool isOpen() const { return m_open; }
    // Where the focus was when the open panel opened (its opener); nullptr while closed.
    QWidget *openedFrom() const { return m_focusBefore; }
    // Slides the panel in; does nothing while docked.
    void open();
    void close();

    // The place of the docked content; owned by the drawer until the host lays it out.
    QWidget *dockSlot() const { return m_dockSlot; }
    bool isDocked() const { return m_docked; }
    // Docking closes the panel at once and moves the content into dockSlot().
    void setDocked(bool docked);

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeContent();
    int panelX(double shown) const;
    void slideTo(double shown);
    void applyShown(double shown);
    void giveFocusBack();

    Edge m_edge;
    QWidget *m_host;
    QWidget *m_panel;
    QVBoxLayout *m_panelLayout;
    QPointer<QWidget> m_dockSlot;
    QVBoxLayout *m_dockLayout;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_focusBefore;  // where the focus was when the panel opened
    Tween *m_slide;
    int m_panelWidth = 280;
    double m_shown = 0.0;  // 0 out of sight, 1 fully in
    bool m_open = false;
    bool m_docked = false;
};

}  // namespace ferrowin::ui

#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ferrowin {

// The frame of the sign-in, sign-up and recovery screens: a centred column that scrolls
// (60 % of the window wide on desktops, 90 % on tablets, all of it below, with 25 on
// either side) beginning with the logo, a title and a subtitle; and a 40 high footer
// fixed at the bottom for the screen's two links.
class AuthFrame : public QWidget {
    Q_OBJECT
public:
    AuthFrame(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
    ~AuthFrame() override;

    // Where the screen adds its fields and buttons, under the subtitle.
    QVBoxLayout *content() const { return m_content; }
    // A flat text button of the footer (or of the content), in the primary or the
    // secondary colour.
    QPushButton *link(const QString &text, const QString &objectName, bool primary, QWidget *parent);
    // The footer's two ends (a link or a text); a screen that never sets them has no
    // footer.
    void setFooterLinks(QWidget *left, QWidget *right);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Scrolls the column so that the focused control, and the field it belongs to, show.
    void keepInView(QWidget *focused);

    QScrollArea *m_scroll;
    QWidget *m_column;
    QVBoxLayout *m_content;
    QWidget *m_footerBar;
    QHBoxLayout *m_footer;
};

}  // namespace ferrowin

#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace ferrowin {

// A page for a missing page, with the way back to the home page.
class NotFoundView : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_image;
    QPushButton *m_home;
};

}  // namespace ferrowin

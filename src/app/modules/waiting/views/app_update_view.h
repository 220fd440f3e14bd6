#pragma once

#include <QWidget>

class QPushButton;

namespace ferrowin {

class AppUpdateController;

// The forced update: the server's release and the way to download it; no way back.
class AppUpdateView : public QWidget {
    Q_OBJECT
public:
    explicit AppUpdateView(const AppUpdateController &controller, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
};

}  // namespace ferrowin

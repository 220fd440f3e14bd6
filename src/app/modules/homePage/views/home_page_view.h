#pragma once

#include <QWidget>

class QStackedLayout;
class QToolButton;

namespace ferrowin::homePage {

class AnalyticInfoCard;
class HomePageController;
class Users;

// The home page: the skeleton while the figures load (and while there are none yet),
// then the figure cards and the visit panel, with the support chat button floating
// over the bottom end corner.
class HomePageView : public QWidget {
    Q_OBJECT
public:
    explicit HomePageView(HomePageController &controller, QWidget *parent = nullptr);

    QList<AnalyticInfoCard *> cards() const;
    Users *visitPanel() const { return m_visits; }
    QToolButton *whatsAppButton() const { return m_whatsApp; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showState();
    void buildFigures();
    void placeWhatsApp();

    HomePageController &m_controller;
    QStackedLayout *m_stack;
    QWidget *m_skeleton;
    QWidget *m_figures;
    Users *m_visits = nullptr;
    QToolButton *m_whatsApp;
};

}  // namespace ferrowin::homePage

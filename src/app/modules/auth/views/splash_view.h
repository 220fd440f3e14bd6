#pragma once

#include <QWidget>

class QToolButton;

namespace ferrowin {

class SplashController;

// The logo and "Getting things ready." while the start runs; "Reload Application" when
// the start stopped.
class SplashView : public QWidget {
    Q_OBJECT
public:
    explicit SplashView(SplashController &controller, QWidget *parent = nullptr);

    QToolButton *reloadButton() const { return m_reload; }

private:
    QToolButton *m_reload;
};

}  // namespace ferrowin

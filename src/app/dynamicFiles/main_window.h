#pragma once

#include <QMainWindow>

namespace ferrowin {

class GlobalController;

// The program's one window: it holds the page area of the root navigator.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(GlobalController *global, QWidget *parent = nullptr);

    // Opens the first route.
    void start();

private:
    GlobalController *m_global;
};

}  // namespace ferrowin

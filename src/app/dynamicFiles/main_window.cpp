#include "app/dynamicFiles/main_window.h"

#include <QLabel>

namespace ferrowin {

MainWindow::MainWindow(GlobalController *global, QWidget *parent) : QMainWindow(parent), m_global(global)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Ferrowin"));
    resize(1280, 800);
    auto *placeholder = new QLabel(QStringLiteral("Ferrowin"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

void MainWindow::start() {}

}  // namespace ferrowin

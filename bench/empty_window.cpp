// The start-up benchmark's reference: an empty Qt Widgets window of the client's size, in a
// program that links Qt Widgets alone, as a program that does nothing else starts.

#include "quit_when_exposed.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    new bench::QuitWhenExposed(window);
    return QApplication::exec();
}

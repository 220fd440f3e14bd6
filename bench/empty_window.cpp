// The start-up benchmark's references, in a program that links Qt Widgets alone, as a
// program that does nothing else starts: an empty window of the client's size or, with
// --text, the same window showing the one line the client's first window shows.

#include "quit_when_exposed.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    if (withText)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Getting things ready."), &window));
    window.show();
    new bench::QuitWhenExposed(window);
    return QApplication::exec();
}

#pragma once

#include "platform/services/crash_reporter.h"

#include <QLocale>

#include <functional>

class QWidget;

namespace ferrowin {

class ScreenRegistry;

// The crash-report options the program starts with.
services::ReporterOptions reportingOptions();

// The application's locale: Hindi (India) for the second language, else English (US).
QLocale applicationLocale(bool isSecondLanguage);

// Opens the stores and writes the preference defaults; gives "isSecondLanguage".
bool prepareStores();

// Everything from the stores to the first route, on an application object that already
// exists, with the screens the program registered. Gives the main window; `onShown` runs
// once it is first on screen.
QWidget *startApplication(const ScreenRegistry &screens, std::function<void()> onShown = {});

// The program: the guarded zone around start-up and the event loop. A start-up that
// fails before the main window shows ends the program with a message and EXIT_FAILURE.
int runFerrowin(int argc, char **argv, const ScreenRegistry &screens);

}  // namespace ferrowin

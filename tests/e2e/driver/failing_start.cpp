// Loaded into the real program (LD_PRELOAD) by the end-to-end test of a failed start:
// installing the translations fails, as on a broken installation, after the stores and
// the crash reporter have started and before the main window is built.

#include <QCoreApplication>

#include <stdexcept>

bool QCoreApplication::installTranslator(QTranslator *)
{
    throw std::runtime_error("the translations cannot be installed");
}

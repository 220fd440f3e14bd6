#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace test {

// The warnings the program writes (qWarning) while this lives, in order; what it says to the
// user on the console when there is no window to say it in.
class WarningCapture {
public:
    WarningCapture() : m_previous(qInstallMessageHandler(&WarningCapture::keep)) { s_current = this; }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    QStringList warnings;

private:
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg && s_current)
            s_current->warnings.append(message);
    }

    QtMessageHandler m_previous;
    static inline WarningCapture *s_current = nullptr;
};

}  // namespace test

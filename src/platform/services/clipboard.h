#pragma once

#include "platform/services/seam.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace ferrowin::services {

// The system clipboard, for text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

// The registered clipboard, or the desktop's.
Clipboard &clipboard();

class DesktopClipboard : public QObject, public Clipboard {
    Q_OBJECT
public:
    using QObject::QObject;
    void setText(const QString &text) override;
};

// Records every text the program copied.
class RecordingClipboard : public TestSeam<Clipboard> {
public:
    explicit RecordingClipboard(QObject *parent = nullptr) : TestSeam(parent) {}

    void setText(const QString &text) override { m_copied << text; }
    const QStringList &copied() const { return m_copied; }

private:
    QStringList m_copied;
};

}  // namespace ferrowin::services

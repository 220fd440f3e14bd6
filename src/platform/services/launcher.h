#pragma once

#include "platform/services/seam.h"

#include <QObject>
#include <QUrl>

#include <vector>

namespace ferrowin::services {

// Hands an address to the system: the browser for web addresses, the telephone
// handler for "tel" addresses. Answers whether the system took it.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool open(const QUrl &address) = 0;
};

// The registered launcher, or the desktop's.
UrlLauncher &urlLauncher();

class DesktopUrlLauncher : public QObject, public UrlLauncher {
    Q_OBJECT
public:
    using QObject::QObject;
    bool open(const QUrl &address) override;
};

// Records what the program asked to open; answers true unless told otherwise.
class RecordingUrlLauncher : public TestSeam<UrlLauncher> {
public:
    explicit RecordingUrlLauncher(QObject *parent = nullptr) : TestSeam(parent) {}

    bool open(const QUrl &address) override;
    void setNextResult(bool opened) { m_nextResult = opened; }
    const std::vector<QUrl> &opened() const { return m_opened; }

private:
    bool m_nextResult = true;
    std::vector<QUrl> m_opened;
};

}  // namespace ferrowin::services

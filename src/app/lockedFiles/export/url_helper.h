#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ferrowin {

class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Addresses that leave the program: web pages in the external browser and telephone
// calls through the system's "tel" handler.
class UrlHelper {
public:
    using QueryItems = std::vector<std::pair<QString, QString>>;

    // Opens an http or https address in the external browser. Fails with "Could not
    // launch " and the address when the address has another scheme or no host, or when
    // the system does not open it.
    static QCoro::Task<> launchInBrowser(QUrl address);

    // Calls the number through the telephone handler; the handler's answer is ignored.
    // Only digits with an optional leading "+" are dialled; anything else is ignored.
    static QCoro::Task<> makePhoneCall(QString number);

    // The "tel" address of a number, when the number is digits with an optional leading "+".
    static std::optional<QUrl> telephoneAddress(const QString &number);

    // origin (scheme, host and port of a trusted address) followed by the path segments
    // and the query, each part encoded on its own, so that no text put into a segment or
    // a value can change the host, add a segment or start another query item. A segment
    // that is "." or ".." gives an invalid address, which the browser launcher refuses.
    static QUrl webAddress(const QUrl &origin, const QStringList &pathSegments, const QueryItems &query = {});
};

}  // namespace ferrowin

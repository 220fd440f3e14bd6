/*
 * Checks and builds addresses that leave the program: web addresses for the browser and "tel"
 * addresses for calls. launchInBrowser accepts only valid http or https addresses that have a
 * host. makePhoneCall and telephoneAddress accept only digits with an optional leading plus.
 * webAddress puts together a web address from an origin and parts that are each encoded on their
 * own.
 */
#include "app/lockedFiles/export/url_helper.h"

#include "platform/services/launcher.h"

#include <algorithm>

namespace ferrowin {
namespace {

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
           && !address.host().isEmpty();
}

bool isDialable(const QString &number)
{
    const QStringView digits = number.startsWith(u'+') ? QStringView(number).mid(1) : QStringView(number);
    // At least one digit must follow the optional "+", so "+" alone or "+1 2" is refused.
    return !digits.isEmpty()
           && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "." and ".." would be read as steps along the path, not as names, and no encoding
// keeps them from it.
bool isPathStep(const QString &segment)
{
    return segment == QStringLiteral(".") || segment == QStringLiteral("..");
}

}  // namespace

QCoro::Task<> UrlHelper::launchInBrowser(QUrl address)
{
    // The launcher is asked only when the address passes the check.
    if (!isWebAddress(address) || !services::urlLauncher().open(address))
        throw LaunchError("Could not launch " + address.toString().toStdString());
    co_return;
}

QCoro::Task<> UrlHelper::makePhoneCall(QString number)
{
    if (const auto address = telephoneAddress(number))
        services::urlLauncher().open(*address);
    co_return;
}

std::optional<QUrl> UrlHelper::telephoneAddress(const QString &number)
{
    if (!isDialable(number))
        return std::nullopt;
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    // For "+123" this gives "tel:+123".
    address.setPath(number);
    return address;
}

QUrl UrlHelper::webAddress(const QUrl &origin, const QStringList &pathSegments, const QueryItems &query)
{
    QUrl address;
    address.setScheme(origin.scheme());
    address.setHost(origin.host());
    address.setPort(origin.port());
    QByteArray path = origin.path(QUrl::FullyEncoded).toUtf8();
    while (path.endsWith('/'))
        path.chop(1);
    for (const QString &segment : pathSegments) {
        if (isPathStep(segment))
            return {};
        path += '/' + QUrl::toPercentEncoding(segment);
    }
    address.setPath(QString::fromLatin1(path), QUrl::StrictMode);
    if (!query.empty()) {
        QByteArray encodedQuery;
        for (const auto &[key, value] : query) {
            if (!encodedQuery.isEmpty())
                encodedQuery += '&';
            // A "&" or "=" inside a value becomes %26 or %3D here, so it cannot start a new item.
            encodedQuery += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        address.setQuery(QString::fromLatin1(encodedQuery), QUrl::StrictMode);
    }
    return address;
}

}  // namespace ferrowin

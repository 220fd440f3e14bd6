/*
 * At start, moves the secret variables out of the environment into a private map. Lookups are
 * answered from the live environment first, then from that map.
 */
#include "app/settings/secrets.h"

#include <QtGlobal>

#include <cstring>
#include <map>
#include <string>

namespace ferrowin::settings {
namespace {

std::map<std::string, QByteArray> &taken()
{
    static std::map<std::string, QByteArray> values;
    return values;
}

}  // namespace

void takeSecretsFromEnvironment()
{
    for (const char *name : kSecretVariables) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        taken()[name] = qgetenv(name);
        // The value is copied before the variable is unset, so it survives the removal.
        qunsetenv(name);
    }
}

std::optional<QByteArray> secretVariable(const char *name)
{
    if (qEnvironmentVariableIsSet(name))
        return qgetenv(name);
    const auto it = taken().find(name);
    if (it == taken().end())
        return std::nullopt;
    return it->second;
}

}  // namespace ferrowin::settings

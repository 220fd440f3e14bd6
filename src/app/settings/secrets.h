#pragma once

#include <QByteArray>

#include <optional>

namespace ferrowin::settings {

// The environment variables that may carry a secret: the AI service's key and the demo
// account's password.
inline constexpr const char *kSecretVariables[] = {"FERROWIN_AI_KEY", "FERROWIN_DEMO_PASSWORD"};

// Reads the secret variables once, then removes them from the environment, so that nothing
// the program launches (the browser of a link, the handler of a phone call) inherits them.
// Runs at start, before anything can be launched.
void takeSecretsFromEnvironment();

// A secret variable's value: the variable as set now (a test points the client elsewhere this
// way), else the value taken at start; none when neither holds one.
std::optional<QByteArray> secretVariable(const char *name);

}  // namespace ferrowin::settings

#pragma once

#include <QString>

namespace ferrowin::settings {

// The key of the generative-AI service. It is a secret, so it is never compiled in: it
// comes from the environment variable FERROWIN_AI_KEY, or else from the file "ai-key" in
// the user's configuration folder ($XDG_CONFIG_HOME/ferrowin), which must belong to the
// user and be readable by nobody else; a file that others can read is refused. Empty
// means the assistant is not configured. Never log what this returns.
QString aiKey();

// Where the key file is looked for.
QString aiKeyFilePath();

}  // namespace ferrowin::settings

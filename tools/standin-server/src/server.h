#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace standin {

struct ServerOptions {
    std::string seed = "empty";  // "demo" or "empty"; applied when the data folder holds no club yet
    std::optional<std::filesystem::path> dataDir;
    bool control = false;  // offer "/__control/..." for tests
    // Write every code and message the server "sends" to the standard error, as a gateway's log
    // would show them: the local trial has no other way to read them.
    bool showMessages = false;
    int extraMembers = 0;  // plain members added to the seed, for a large club
    // The key the stand-in generative-AI service takes; none: any key that is not empty.
    std::optional<std::string> assistantKey;
};

// The stand-in club server on 127.0.0.1.
class StandinServer {
public:
    explicit StandinServer(ServerOptions options);
    ~StandinServer();

    // Binds to the port (0: any free one) and answers the port bound, or -1.
    int bind(int port);
    // The secret that every request to the test controls must carry in "x-control-secret":
    // made at random for this run, so that nobody else on the machine can drive the controls
    // (the demo password, the logged bodies, tokens for any claims). Empty without controls.
    const std::string &controlSecret() const;
    // Serves until stop(); blocks the calling thread.
    bool serve();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace standin

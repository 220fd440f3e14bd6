// The stand-in club server: `ferrowin-standin-server --port N [--seed demo|empty] [--members N]
// [--data DIR] [--control] [--show-messages]`. Prints the port it listens on as its first line;
// with --control, the secret that the test controls require as its second.
// The key of its stand-in generative-AI service comes from FERROWIN_STANDIN_AI_KEY (unset: any
// key will do).
#include "server.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: ferrowin-standin-server --port N [--seed demo|empty] [--members N] [--data DIR] [--control]\n"
                 "                               [--show-messages]\n"
                 "  --port 0 picks a free port; the port is printed as the first line\n"
                 "  --members N adds N plain members to the seed (a large club)\n"
                 "  --control offers the test controls under /__control/; they take the secret printed\n"
                 "            on the second line in the header x-control-secret\n"
                 "  --show-messages writes every code and message it sends to the standard error\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Replies of a megabyte are built and dropped for every list page; keeping that memory in
    // the heap instead of mapping it afresh each time spares a page fault per 4 KiB.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    standin::ServerOptions options;
    int port = -1;
    if (const char *assistantKey = std::getenv("FERROWIN_STANDIN_AI_KEY"))
        options.assistantKey = assistantKey;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue)
            port = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = argv[++i];
        else if (arg == "--members" && hasValue)
            options.extraMembers = std::atoi(argv[++i]);
        else if (arg == "--data" && hasValue)
            options.dataDir = argv[++i];
        else if (arg == "--control")
            options.control = true;
        else if (arg == "--show-messages")
            options.showMessages = true;
        else
            return usage();
    }
    if (port < 0 || port > 65535 || (options.seed != "demo" && options.seed != "empty") || options.extraMembers < 0
        || options.extraMembers > 1'000'000)
        return usage();
    try {
        standin::StandinServer server(options);
        const int bound = server.bind(port);
        if (bound < 0) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        std::printf("%d\n", bound);
        if (options.control)
            std::printf("%s\n", server.controlSecret().c_str());
        std::fflush(stdout);
        return server.serve() ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ferrowin-standin-server: %s\n", error.what());
        return 1;
    }
}

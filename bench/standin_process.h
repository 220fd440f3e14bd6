#pragma once

// The stand-in server as a child process on a free port of 127.0.0.1, for the benchmarks
// that need a club to talk to; it is stopped when this goes.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

class StandinProcess {
public:
    // The arguments after "--port 0", such as {"--seed", "demo"}.
    explicit StandinProcess(const std::vector<std::string> &arguments)
    {
        int output[2];
        if (pipe(output) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> words{FERROWIN_STANDIN_SERVER_PATH, "--port", "0"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (spawned != 0) {
            close(output[0]);
            throw std::runtime_error("cannot start the stand-in server");
        }
        FILE *lines = fdopen(output[0], "r");
        if (!lines || std::fscanf(lines, "%d", &m_port) != 1)
            throw std::runtime_error("the stand-in server printed no port");
        // With its test controls, the server prints their secret on the next line.
        char secret[129] = {};
        if (std::find(arguments.begin(), arguments.end(), "--control") != arguments.end()
            && std::fscanf(lines, "%128s", secret) == 1)
            m_controlSecret = secret;
        std::fclose(lines);
    }
    ~StandinProcess()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    int port() const { return m_port; }
    // The header that the test controls require ("x-control-secret").
    std::string controlSecret() const { return m_controlSecret; }

private:
    pid_t m_pid = 0;
    int m_port = 0;
    std::string m_controlSecret;
};

}  // namespace bench

// Runs a fuzz target without libFuzzer, so that the test build (GCC, ASan and UBSan) runs
// every target for a bounded time with the other tests: each input of the corpus folders
// first, then inputs mutated from them at random until the time is up. It has no coverage
// to guide it; the clang build of scripts/fuzz does. The run is seeded, so a failing seed
// repeats, and the input that failed is written out before the process dies.
//
//   <target>_replay [--seconds N] [--seed N] [--dict FILE] [--crash-file FILE] FOLDER...

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

using Bytes = std::string;

// Larger inputs only slow the run; the targets' own limits are met well below this.
constexpr std::size_t kMaxInputSize = 64 * 1024;

// The input being run, for the signal handler to write out.
const Bytes *g_current = nullptr;
std::string g_crashFile = "fuzz-crash.bin";

void writeCurrentInput(int signal)
{
    if (g_current) {
        const int fd = ::open(g_crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            const char *data = g_current->data();
            std::size_t left = g_current->size();
            while (left > 0) {
                const ssize_t written = ::write(fd, data, left);
                if (written <= 0)
                    break;
                data += written;
                left -= std::size_t(written);
            }
            ::close(fd);
        }
        static const char message[] = "fuzz: the failing input is written to the crash file\n";
        [[maybe_unused]] const ssize_t ignored = ::write(2, message, sizeof message - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const Bytes &input)
{
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    g_current = nullptr;
}

std::vector<Bytes> readCorpus(const std::vector<std::string> &folders)
{
    std::vector<std::filesystem::path> files;
    for (const std::string &folder : folders) {
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto &file : files) {
        std::ifstream in(file, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

// The tokens of a libFuzzer dictionary: one quoted text a line (an optional name= before
// it), with \\, \" and \xNN escapes.
std::vector<Bytes> readDictionary(const std::string &path)
{
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line.front() == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                const char next = line[++i];
                if (next == 'x' && i + 2 < close) {
                    token.push_back(char(std::stoi(line.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    token.push_back(next);
                }
            } else {
                token.push_back(line[i]);
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<Bytes> dictionary) : m_random(seed), m_dictionary(std::move(dictionary)) {}

    Bytes mutate(const std::vector<Bytes> &corpus)
    {
        Bytes input = corpus.empty() ? Bytes() : corpus[below(corpus.size())];
        const std::size_t steps = 1 + below(4);
        for (std::size_t step = 0; step < steps; ++step)
            once(input, corpus);
        if (input.size() > kMaxInputSize)
            input.resize(kMaxInputSize);
        return input;
    }

private:
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(m_random() % bound); }

    void once(Bytes &input, const std::vector<Bytes> &corpus)
    {
        // Bytes that change how a JSON or query reader goes on.
        static const char structural[] = "{}[]\",:\\0123456789.-+eE \n\ttrufalsn$";
        switch (below(8)) {
        case 0:  // flip a bit
            if (!input.empty())
                input[below(input.size())] ^= char(1u << below(8));
            break;
        case 1:  // set a byte
            if (!input.empty())
                input[below(input.size())] = char(below(256));
            break;
        case 2:  // insert a structural byte
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)),
                         structural[below(sizeof structural - 1)]);
            break;
        case 3: {  // erase a run
            if (input.empty())
                break;
            const std::size_t at = below(input.size());
            input.erase(at, 1 + below(std::min<std::size_t>(input.size() - at, 16)));
            break;
        }
        case 4: {  // repeat a run, which nests brackets and grows lists
            if (input.empty())
                break;
            const std::size_t at = below(input.size());
            const Bytes run = input.substr(at, 1 + below(std::min<std::size_t>(input.size() - at, 32)));
            const std::size_t times = 1 + below(64);
            for (std::size_t i = 0; i < times && input.size() < kMaxInputSize; ++i)
                input.insert(at, run);
            break;
        }
        case 5:  // splice with another input
            if (!corpus.empty()) {
                const Bytes &other = corpus[below(corpus.size())];
                const std::size_t cut = below(input.size() + 1);
                const std::size_t from = below(other.size() + 1);
                input = input.substr(0, cut) + other.substr(from);
            }
            break;
        case 6:  // insert a dictionary token
            if (!m_dictionary.empty())
                input.insert(below(input.size() + 1), m_dictionary[below(m_dictionary.size())]);
            break;
        default:  // cut the end off
            input.resize(below(input.size() + 1));
            break;
        }
    }

    std::mt19937_64 m_random;
    std::vector<Bytes> m_dictionary;
};

}  // namespace

int main(int argc, char **argv)
{
    double seconds = 10;
    std::uint64_t seed = std::random_device{}();
    std::vector<Bytes> dictionary;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (argument == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--dict" && hasValue) {
            dictionary = readDictionary(argv[++i]);
        } else if (argument == "--crash-file" && hasValue) {
            g_crashFile = argv[++i];
        } else if (argument.rfind("--", 0) == 0) {
            std::cerr << "usage: " << argv[0]
                      << " [--seconds N] [--seed N] [--dict FILE] [--crash-file FILE] FOLDER...\n";
            return 2;
        } else {
            folders.push_back(argument);
        }
    }
    for (const int signal : {SIGABRT, SIGILL, SIGSEGV, SIGBUS, SIGFPE, SIGTRAP})
        std::signal(signal, writeCurrentInput);

    const std::vector<Bytes> corpus = readCorpus(folders);
    if (corpus.empty()) {
        std::cerr << "fuzz: no corpus input in the folders given\n";
        return 2;
    }
    std::cout << "fuzz: seed " << seed << ", " << corpus.size() << " corpus inputs, " << seconds << " s" << std::endl;
    for (const Bytes &input : corpus)
        run(input);

    Mutator mutator(seed, std::move(dictionary));
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        run(mutator.mutate(corpus));
        ++runs;
    }
    std::cout << "fuzz: " << runs << " mutated inputs ran without a failure" << std::endl;
    return 0;
}

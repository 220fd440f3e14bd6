#pragma once

#include "schema.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// How the stand-in generative-AI service answers a prompt: the chunks it streams (a
// chunk without text where an entry is none), the pause before each, and how the
// answer ends.
struct AssistantScript {
    enum class Ending {
        Stop,        // a normal end
        Blocked,     // the prompt is refused before any chunk
        Safety,      // after the chunks, the answer is stopped for safety
        Recitation,  // after the chunks, the answer is stopped for recitation
        Broken,      // after the chunks, half an event and the connection closes
    };
    std::vector<std::optional<std::string>> chunks;
    int pauseMs = 0;
    Ending ending = Ending::Stop;
    // After this many chunks the answer waits until a test lets it go on (or resets);
    // none: it never waits.
    std::optional<int> holdAfter;

    // Reads {"chunks": [text or null, ...], "pauseMs", "ending": "stop" | "blocked" |
    // "safety" | "recitation" | "broken", "holdAfter"}; throws std::invalid_argument on
    // an ending it does not know.
    static AssistantScript fromJson(const Json &body);
    // The local trial's answers: a prompt that names "refuse" is stopped for safety, one
    // that names "break" breaks off, any other gets a few sentences in several chunks
    // with pauses between them.
    static AssistantScript forPrompt(const std::string &prompt);
};

// The events of one streamed answer, as the service writes them.
std::vector<std::string> assistantEvents(const AssistantScript &script);

// The script that tests set, and the holds of answers waiting for a test. Thread-safe.
class AssistantBoard {
public:
    void setScript(AssistantScript script);
    // The script a test set, else the trial's for the prompt.
    AssistantScript scriptFor(const std::string &prompt) const;
    // Lets every held answer go on.
    void release();
    // Forgets the script and lets held answers go on.
    void reset();
    // Waits until released or reset, at most maxMs; true when let go by a test.
    bool hold(int maxMs);
    // Waits ms, or less when released or reset meanwhile.
    void pause(int ms);

private:
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::uint64_t _generation = 0;
    std::optional<AssistantScript> _script;
};

}  // namespace standin

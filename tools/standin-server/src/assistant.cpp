/*
 * Turns an assistant script into the server-sent-event lines of one streamed answer, and keeps
 * under one mutex the script a test set and a generation counter that held answers wait on. A
 * script comes from fromJson or forPrompt. assistantEvents writes each chunk as one "data:" event
 * and then adds the event of the ending. AssistantBoard's release and reset raise the generation
 * and wake all waiters, so every hold begun before that returns early; pause is a hold that
 * ignores why it ended.
 */
#include "assistant.h"

#include "json_util.h"

#include <chrono>
#include <stdexcept>

namespace standin {
namespace {

// A missing text leaves out "parts" entirely, and a null finish reason leaves out "finishReason",
// which is how the chunks before the end are written.
Json candidateWith(const std::optional<std::string> &text, const char *finishReason)
{
    Json content = {{"role", "model"}};
    if (text)
        content["parts"] = Json::array({{{"text", *text}}});
    Json candidate = {{"content", content}, {"index", 0}};
    if (finishReason)
        candidate["finishReason"] = finishReason;
    return candidate;
}

std::string event(const Json &payload)
{
    // Each event is the line "data: <json>" followed by an empty line, both ended with CRLF.
    return "data: " + payload.dump() + "\r\n\r\n";
}

Json safetyRatings(const char *blockedCategory)
{
    Json ratings = Json::array();
    // The same two categories are rated every time; only the one equal to blockedCategory is HIGH
    // and carries "blocked": true, and a null category leaves both NEGLIGIBLE.
    for (const char *category : {"HARM_CATEGORY_HARASSMENT", "HARM_CATEGORY_DANGEROUS_CONTENT"}) {
        const bool blocked = blockedCategory && std::string(category) == blockedCategory;
        Json rating = {{"category", category}, {"probability", blocked ? "HIGH" : "NEGLIGIBLE"}};
        if (blocked)
            rating["blocked"] = true;
        ratings.push_back(rating);
    }
    return ratings;
}

}  // namespace

AssistantScript AssistantScript::fromJson(const Json &body)
{
    AssistantScript script;
    // A non-string chunk entry (null, a number, an object) becomes a chunk without text rather
    // than an error; a missing or non-array "chunks" gives no chunks.
    if (body.contains("chunks") && body["chunks"].is_array())
        for (const Json &chunk : body["chunks"])
            script.chunks.push_back(chunk.is_string() ? std::optional(chunk.get<std::string>()) : std::nullopt);
    script.pauseMs = static_cast<int>(integerOf(body, "pauseMs", 0));
    const std::string ending = textOf(body, "ending", "stop");
    if (ending == "stop")
        script.ending = Ending::Stop;
    else if (ending == "blocked")
        script.ending = Ending::Blocked;
    else if (ending == "safety")
        script.ending = Ending::Safety;
    else if (ending == "recitation")
        script.ending = Ending::Recitation;
    else if (ending == "broken")
        script.ending = Ending::Broken;
    else
        throw std::invalid_argument("unknown ending \"" + ending + "\"");
    // Taken only when it is an integer; any other value leaves the script never waiting.
    if (body.contains("holdAfter") && body["holdAfter"].is_number_integer())
        script.holdAfter = body["holdAfter"].get<int>();
    return script;
}

AssistantScript AssistantScript::forPrompt(const std::string &prompt)
{
    AssistantScript script;
    script.pauseMs = 350;
    script.chunks = {"This is the stand-in assistant. ", "It streams its answer ",        "in several pieces, ",
                     "so you can watch it grow.\n\n",    "Ask it to refuse or to break ", "to see a failed answer."};
    // Plain substring tests in this order, so a prompt naming both "refuse" and "break" gets the
    // safety stop.
    if (prompt.find("refuse") != std::string::npos) {
        script.chunks = {"I would rather "};
        script.ending = Ending::Safety;
    } else if (prompt.find("break") != std::string::npos) {
        script.chunks = {"This answer will ", "break off "};
        script.ending = Ending::Broken;
    }
    return script;
}

std::vector<std::string> assistantEvents(const AssistantScript &script)
{
    std::vector<std::string> events;
    // The same fixed usage block goes on the blocked event and on the last chunk of a normal end.
    const Json usage = {{"promptTokenCount", 9}, {"totalTokenCount", 9}};
    // A blocked prompt yields only the prompt-feedback event; the script's chunks are not written
    // at all.
    if (script.ending == AssistantScript::Ending::Blocked) {
        events.push_back(
            event({{"promptFeedback",
                    {{"blockReason", "SAFETY"}, {"safetyRatings", safetyRatings("HARM_CATEGORY_HARASSMENT")}}},
                   {"usageMetadata", usage}}));
        return events;
    }
    for (std::size_t at = 0; at < script.chunks.size(); ++at) {
        // Only a Stop ending marks the last chunk with STOP and usage; for Safety, Recitation and
        // Broken every chunk is left unfinished and the ending's own event follows. With Stop and
        // no chunks, no event is written.
        const bool last = at + 1 == script.chunks.size() && script.ending == AssistantScript::Ending::Stop;
        Json payload = {{"candidates", Json::array({candidateWith(script.chunks[at], last ? "STOP" : nullptr)})}};
        if (last)
            payload["usageMetadata"] = usage;
        payload["modelVersion"] = "gemini-1.5-pro-002";
        events.push_back(event(payload));
    }
    switch (script.ending) {
    case AssistantScript::Ending::Safety: {
        Json candidate = {{"finishReason", "SAFETY"},
                          {"index", 0},
                          {"safetyRatings", safetyRatings("HARM_CATEGORY_DANGEROUS_CONTENT")}};
        events.push_back(event({{"candidates", Json::array({candidate})}}));
        break;
    }
    case AssistantScript::Ending::Recitation:
        events.push_back(event({{"candidates", Json::array({candidateWith("Recited words", "RECITATION")})}}));
        break;
    case AssistantScript::Ending::Broken:
        // Cut-off JSON with no closing empty line, so the stream ends inside an event.
        events.push_back(R"(data: {"candidates": [{"content": {"parts": [{"te)");
        break;
    case AssistantScript::Ending::Stop:
    case AssistantScript::Ending::Blocked:
        break;
    }
    return events;
}

void AssistantBoard::setScript(AssistantScript script)
{
    std::lock_guard lock(_mutex);
    _script = std::move(script);
}

AssistantScript AssistantBoard::scriptFor(const std::string &prompt) const
{
    std::lock_guard lock(_mutex);
    // Returns a copy, so a caller keeps its script even if a test replaces or resets it meanwhile.
    return _script ? *_script : AssistantScript::forPrompt(prompt);
}

void AssistantBoard::release()
{
    {
        std::lock_guard lock(_mutex);
        // The generation is raised under the lock and waiters are woken after it is released;
        // every hold that took an older value then sees the change.
        ++_generation;
    }
    _wake.notify_all();
}

void AssistantBoard::reset()
{
    {
        std::lock_guard lock(_mutex);
        _script.reset();
        ++_generation;
    }
    _wake.notify_all();
}

bool AssistantBoard::hold(int maxMs)
{
    std::unique_lock lock(_mutex);
    // Each hold compares against the generation at its own start, so a release before the wait
    // begins does not free it, and spurious wakeups go on waiting; false means maxMs ran out.
    const std::uint64_t generation = _generation;
    return _wake.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return _generation != generation; });
}

void AssistantBoard::pause(int ms)
{
    // A pause of zero or less returns at once; the hold's result is dropped.
    if (ms > 0)
        hold(ms);
}

}  // namespace standin

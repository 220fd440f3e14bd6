#pragma once

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace ferrowin {

// The deepest nesting of arrays and objects a reply may have; a deeper one is malformed.
// No reply of the server nests anywhere near this deep, and walks over a reply may
// then recurse without exhausting the stack.
inline constexpr std::size_t kMaxReplyDepth = 64;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decoded server reply. It owns the reply's bytes and the parsed document, so the
// elements it hands out stay valid for as long as the reply is held. The bytes are kept
// once, in the padded form the parser reads; a large reply hands its memory back to the
// system when it goes.
class JsonReply {
public:
    ~JsonReply();
    JsonReply(const JsonReply &) = delete;
    JsonReply &operator=(const JsonReply &) = delete;

    // Throws JsonError when the bytes are not a JSON object.
    static std::shared_ptr<const JsonReply> parse(const QByteArray &bytes);
    // The same of bytes already in the parser's padded form, which the reply takes over.
    // receivedSize: the reply's size as it came, when rows read on arrival were taken out
    // of bytes (0: the size of bytes).
    static std::shared_ptr<const JsonReply> parse(simdjson::padded_string bytes, std::size_t receivedSize = 0);

    simdjson::dom::element root() const { return m_root; }
    // The member "data"; throws JsonError when the reply has none.
    simdjson::dom::element data() const;
    // The member "message" as text (numbers and booleans turned into text); none when
    // absent or null.
    std::optional<QString> message() const;
    std::string_view bytes() const { return {m_padded.data(), m_padded.size()}; }
    std::size_t receivedSize() const { return m_receivedSize; }

private:
    JsonReply() = default;

    simdjson::padded_string m_padded;
    std::size_t m_receivedSize = 0;
    std::unique_ptr<simdjson::dom::parser> m_parser;
    simdjson::dom::element m_root;
};

using ApiReply = std::shared_ptr<const JsonReply>;

// The value of a JSON element as text the way a person would read it.
QString jsonElementText(simdjson::dom::element element);

}  // namespace ferrowin

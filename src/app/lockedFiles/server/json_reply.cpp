/*
 * Parses a whole server reply with simdjson into a JsonReply. The reply keeps the padded bytes,
 * its own parser and the root element together, so elements taken from root, data or message stay
 * valid while the shared pointer is held. When the only fault is in a string's characters, parsing
 * is retried once on the repaired text. The destructor frees the parser and the bytes before
 * asking for freed memory back.
 */
#include "app/lockedFiles/server/json_reply.h"

#include "app/dataModels/lenient_text.h"
#include "platform/services/freed_memory.h"

#include <algorithm>

namespace ferrowin {

std::shared_ptr<const JsonReply> JsonReply::parse(const QByteArray &bytes)
{
    return parse(simdjson::padded_string(bytes.constData(), std::size_t(bytes.size())));
}

std::shared_ptr<const JsonReply> JsonReply::parse(simdjson::padded_string bytes, std::size_t receivedSize)
{
    // The reply is built with new rather than make_shared, because the constructor is private.
    std::shared_ptr<JsonReply> reply(new JsonReply);
    // 0 means the bytes given are the whole reply as it came, so its own size is recorded.
    reply->m_receivedSize = receivedSize != 0 ? receivedSize : bytes.size();
    reply->m_padded = std::move(bytes);
    reply->m_parser = std::make_unique<simdjson::dom::parser>();
    // Every walk over a reply may then go by recursion: a reply nested deeper is malformed.
    if (auto error = reply->m_parser->allocate(std::max<std::size_t>(reply->m_padded.size(), 64), kMaxReplyDepth))
        throw JsonError(std::string("the reply cannot be read: ") + simdjson::error_message(error));
    simdjson::dom::element root;
    simdjson::error_code error = reply->m_parser->parse(reply->m_padded).get(root);
    // One bad character in one text spoils no more than that character.
    if (models::lenient::isTextFault(error)) {
        reply->m_padded = simdjson::padded_string(
            models::lenient::repairedJson(std::string_view(reply->m_padded.data(), reply->m_padded.size())));
        error = reply->m_parser->parse(reply->m_padded).get(root);
    }
    if (error)
        throw JsonError(std::string("the reply is not JSON: ") + simdjson::error_message(error));
    if (!root.is_object())
        throw JsonError("the reply is not a JSON object");
    reply->m_root = root;
    return reply;
}

JsonReply::~JsonReply()
{
    // The size is measured before the bytes are dropped below; afterwards it would always read 0.
    const bool large = m_padded.size() >= services::kFreedMemoryWorthReturning;
    m_parser.reset();
    m_padded = simdjson::padded_string();
    if (large)
        services::returnFreedMemory();
}

simdjson::dom::element JsonReply::data() const
{
    simdjson::dom::element data;
    if (m_root["data"].get(data))
        throw JsonError("the reply has no \"data\"");
    return data;
}

std::optional<QString> JsonReply::message() const
{
    simdjson::dom::element message;
    // A missing key and an explicit null both give none.
    if (m_root["message"].get(message) || message.is_null())
        return std::nullopt;
    return jsonElementText(message);
}

QString jsonElementText(simdjson::dom::element element)
{
    if (element.is_string()) {
        const std::string_view text = element.get_string().value_unsafe();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    // Any value other than a string comes out as compact JSON: 42 gives "42", true gives "true",
    // and an object gives its minified text.
    return QString::fromStdString(simdjson::minify(element));
}

}  // namespace ferrowin

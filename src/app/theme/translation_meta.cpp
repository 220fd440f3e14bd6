/*
 * A QTranslator backed by a static two-locale table. The constructor picks the inner map for the
 * locale's name once, and translate looks source texts up in it, ignoring context and plural.
 */
#include "app/theme/translation_meta.h"

namespace ferrowin {

TranslationMeta::TranslationMeta(const QLocale &locale, QObject *parent) : QTranslator(parent)
{
    const auto found = keys().find(locale.name());
    if (found != keys().end())
        m_texts = &found->second;
}

const TranslationMeta::Table &TranslationMeta::keys()
{
    static const Table table = {
        {QStringLiteral("en_US"), {{QStringLiteral("hello"), QStringLiteral("Hello")}}},
        {QStringLiteral("hi_IN"), {{QStringLiteral("hello"), QStringLiteral("नमस्कार")}}},
    };
    return table;
}

QString TranslationMeta::translate(const char *, const char *sourceText, const char *, int) const
{
    // An empty result tells Qt there is no translation here.
    if (!m_texts || !sourceText)
        return {};
    const auto found = m_texts->find(QString::fromUtf8(sourceText));
    return found == m_texts->end() ? QString() : found->second;
}

bool TranslationMeta::isEmpty() const
{
    return m_texts == nullptr;
}

}  // namespace ferrowin

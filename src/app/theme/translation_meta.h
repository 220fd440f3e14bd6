#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <map>

namespace ferrowin {

// The application's translation table. It holds one key; the screens' texts are
// fixed English and never pass through it.
class TranslationMeta : public QTranslator {
    Q_OBJECT
public:
    using Table = std::map<QString, std::map<QString, QString>>;  // locale name -> key -> text

    explicit TranslationMeta(const QLocale &locale, QObject *parent = nullptr);

    static const Table &keys();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    const std::map<QString, QString> *m_texts = nullptr;
};

}  // namespace ferrowin

#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace test {

// What a real error tracker's parser read from envelopes: the Sentry SDK's own
// (python3-sentry-sdk), run by tests/support/envelope_check.py, which also checks that
// each event names its client, that every frame has its "instruction_addr" inside one of
// the "debug_meta" images, and that each image's debug id is the one derived from its
// build id.
struct CheckedEnvelopes {
    bool passed = false;
    QString faults;  // the checker's own words when an envelope did not pass
    // For each envelope in order: {"headers": ..., "event": ..., "items": [...]}.
    std::vector<nlohmann::json> envelopes;
};

CheckedEnvelopes checkEnvelopes(const std::vector<QByteArray> &envelopes);

// The GNU build id of an ELF file in lower-case hexadecimal, as binutils' readelf reads
// it; empty when it has none.
QString readelfBuildId(const QString &file);

}  // namespace test

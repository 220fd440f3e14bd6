#pragma once

#include "app/dataModels/record_kit.h"

#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ferrowin::models::testing {

// A well-formed server document for one record file, with the file's converter wrapped
// so that tests can treat every file alike.
struct RecordSample {
    std::string name;  // the record file, e.g. "member_info"
    std::string text;  // a JSON array for list converters, an object for one-object ones
    // The converter's text entry; the records encoded as their written form.
    std::function<Json(std::string_view)> decode;
    // The converter's entry for an element of an already parsed reply.
    std::function<Json(simdjson::dom::element)> decodeElement;
    // The log form of every record read.
    std::function<QString(std::string_view)> describe;
};

const std::vector<RecordSample> &recordSamples();
const RecordSample &recordSample(std::string_view file);

// Keys whose value may be null or absent.
bool isNullableKey(std::string_view key);
// The passwords, credentials and one-time codes: never logged, and absent when the server
// keeps them back.
const std::vector<std::string_view> &secretKeys();
bool isSecretKey(std::string_view key);
// Keys whose objects or arrays are held as they come rather than read as records.
bool isOpaqueKey(std::string_view key);

inline void PrintTo(const RecordSample &sample, std::ostream *out)
{
    *out << sample.name;
}

}  // namespace ferrowin::models::testing

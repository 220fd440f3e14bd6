#pragma once

#include <cstdint>
#include <string>

namespace standin {

// Document identifiers in the server's form: 24 hexadecimal digits whose first 8 give the
// creation time in seconds, then a source part and a running counter.
class IdSource {
public:
    // A source with a random part, for documents made while the server runs.
    IdSource();
    // A fixed source, so that a seeded club is the same on every start.
    IdSource(std::uint64_t sourcePart, std::uint32_t firstCount);

    std::string next(std::int64_t createdMs);

private:
    std::uint64_t _source;
    std::uint32_t _counter;
};

}  // namespace standin

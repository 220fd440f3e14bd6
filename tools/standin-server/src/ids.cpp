/*
 * Makes 24-digit hexadecimal ids from 8 digits of creation seconds, the low 40 bits of the source
 * part, and the low 24 bits of a counter that wraps around.
 */
#include "ids.h"

#include "crypto.h"

#include <cstdio>
#include <cstring>

namespace standin {

IdSource::IdSource()
{
    // One random draw fills both the source part and the counter, so the counter starts at a
    // random value.
    const std::string bytes = crypto::randomBytes(sizeof(_source) + sizeof(_counter));
    std::memcpy(&_source, bytes.data(), sizeof(_source));
    std::memcpy(&_counter, bytes.data() + sizeof(_source), sizeof(_counter));
}

IdSource::IdSource(std::uint64_t sourcePart, std::uint32_t firstCount) : _source(sourcePart), _counter(firstCount) {}

std::string IdSource::next(std::int64_t createdMs)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%08x%010llx%06x", static_cast<unsigned>(createdMs / 1000),
                  static_cast<unsigned long long>(_source & 0xFFFFFFFFFFULL), _counter++ & 0xFFFFFFu);
    return buffer;
}

}  // namespace standin

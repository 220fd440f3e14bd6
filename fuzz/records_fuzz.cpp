// Arbitrary bytes to every record reader: a reader either gives records or refuses with
// a RecordError, never anything else; and what it gives is written and read back to the
// same written form. The readers are reached through the tests' record samples, which
// wrap every record file's converter alike.

#include "support/record_samples.h"

#include "app/dataModels/date_time_value.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using ferrowin::DateTimeValue;
    using ferrowin::models::Json;
    using ferrowin::models::RecordError;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    if (const std::optional<DateTimeValue> value = DateTimeValue::parse(text)) {
        if (DateTimeValue::parse(value->toIsoBytes()) != value)
            __builtin_trap();
    }

    for (const ferrowin::models::testing::RecordSample &sample : ferrowin::models::testing::recordSamples()) {
        Json written;
        try {
            written = sample.decode(text);
            sample.describe(text);
        } catch (const RecordError &) {
            continue;
        }
        // Writing a record that came from its reader cannot fail, and reading it again
        // gives the same record.
        if (sample.decode(written.dump()) != written)
            __builtin_trap();
    }
    return 0;
}

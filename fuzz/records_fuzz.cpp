// Arbitrary bytes to every record reader: a reader either gives records or refuses with
// a RecordError, never anything else; and what it gives is written and read back to the
// same written form.

#include "app/dataModels/access_controls.h"
#include "app/dataModels/attendance.h"
#include "app/dataModels/business_info.h"
#include "app/dataModels/dashboard_data.h"
#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/general_notes.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/master_version.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/member_info.h"
#include "app/dataModels/member_measurement.h"
#include "app/dataModels/member_media.h"
#include "app/dataModels/member_subscription.h"
#include "app/dataModels/member_transaction.h"
#include "app/dataModels/payment_methods.h"
#include "app/dataModels/payment_transaction.h"
#include "app/dataModels/pdf_buffer.h"
#include "app/dataModels/purpose.h"
#include "app/dataModels/single_staff_info.h"
#include "app/dataModels/staff_info.h"
#include "app/lockedFiles/date_time_value.h"

#include <cstdint>
#include <string_view>

namespace {

using ferrowin::models::Json;
using ferrowin::models::RecordError;

template <class R>
QString described(const QList<R> &records)
{
    QString text;
    for (const R &record : records)
        text += record.describe();
    return text;
}

QString described(const ferrowin::models::kit::TableBacked &record)
{
    return record.describe();
}

template <class Convert>
void readWriteRead(std::string_view text, Convert convert)
{
    Json written;
    try {
        const auto records = convert(text);
        written = records;
        described(records);
    } catch (const RecordError &) {
        return;
    }
    // Writing a record that came from its reader cannot fail, and reading it again
    // gives the same record.
    const Json again = convert(written.dump());
    if (again != written)
        __builtin_trap();
}

template <class Convert>
void readOnly(std::string_view text, Convert convert)
{
    try {
        described(convert(text));
    } catch (const RecordError &) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace ferrowin::models;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    if (const std::optional<ferrowin::DateTimeValue> value = ferrowin::DateTimeValue::parse(text)) {
        if (ferrowin::DateTimeValue::parse(value->toIsoText()) != value)
            __builtin_trap();
    }

    readWriteRead(text, [](auto in) { return member_info::memberInfoFromJson(in); });
    readWriteRead(text, [](auto in) { return member_and_subscriptions::memberAndSubscriptionsFromJson(in); });
    readWriteRead(text, [](auto in) { return gym_packages::gymPackagesFromJson(in); });
    readWriteRead(text, [](auto in) { return member_subscription::memberSubscriptionFromJson(in); });
    readWriteRead(text, [](auto in) { return payment_methods::paymentMethodsFromJson(in); });
    readWriteRead(text, [](auto in) { return member_transaction::memberTransactionFromJson(in); });
    readWriteRead(text, [](auto in) { return payment_transaction::paymentTransactionFromJson(in); });
    readWriteRead(text, [](auto in) { return attendance::attendanceFromJson(in); });
    readWriteRead(text, [](auto in) { return member_measurement::memberMeasurementFromJson(in); });
    readWriteRead(text, [](auto in) { return member_media::memberMediaFromJson(in); });
    readWriteRead(text, [](auto in) { return purpose::purposeFromJson(in); });
    readWriteRead(text, [](auto in) { return exercise_plan::exercisePlanFromJson(in); });
    readWriteRead(text, [](auto in) { return exercise::exerciseFromJson2(in); });
    readWriteRead(text, [](auto in) { return general_notes::generalNotesFromJson(in); });
    readWriteRead(text, [](auto in) { return access_controls::accessControlsFromJson(in); });
    readWriteRead(text, [](auto in) { return staff_info::staffInfoFromJson(in); });
    readWriteRead(text, [](auto in) { return single_staff_info::singleStaffInfoFromJson(in); });
    readWriteRead(text, [](auto in) { return business_info::businessInfoFromJson(in); });
    readWriteRead(text, [](auto in) { return dashboard_data::dashboardDataFromJson(in); });
    readWriteRead(text, [](auto in) { return pdf_buffer::pdfBufferFromJson(in); });
    readOnly(text, [](auto in) { return master_version::masterVersionFromMap(in); });
    return 0;
}

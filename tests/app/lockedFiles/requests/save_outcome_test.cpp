#include "app/lockedFiles/server/save_outcome.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

const QDateTime kSentAt(QDate(2026, 3, 5), QTime(10, 30), QTimeZone::utc());

QDateTime minutesFromSending(double minutes)
{
    return kSentAt.addMSecs(qint64(minutes * 60 * 1000));
}

}  // namespace

// A matching record counts as the one sent only when it was stamped close enough to the
// sending; one stamped a while before could be the desk's own record on a server whose
// clock runs behind, and only an old one is surely another record.
TEST(UnansweredSave, TheStampsOfMatchingRecordsTellWhetherTheRecordSentIsStored)
{
    const struct {
        const char *what;
        QList<QDateTime> stamps;  // newest first, as the server sorts them
        SaveOutcome outcome;
        int index;
    } cases[] = {
        {"no matching record", {}, SaveOutcome::NotStored, -1},
        {"stamped after sending", {minutesFromSending(0.1)}, SaveOutcome::Stored, 0},
        {"stamped by a server clock ahead", {minutesFromSending(9)}, SaveOutcome::Stored, 0},
        {"stamped by a server clock a little behind", {minutesFromSending(-1.5)}, SaveOutcome::Stored, 0},
        {"stamped some minutes before", {minutesFromSending(-5)}, SaveOutcome::Unknown, -1},
        {"stamped long before", {minutesFromSending(-60)}, SaveOutcome::NotStored, -1},
        {"a stamp that does not read", {QDateTime()}, SaveOutcome::Unknown, -1},
        {"an old one and the new one", {minutesFromSending(-60), minutesFromSending(0)}, SaveOutcome::Stored, 1},
        {"a doubtful one and the new one", {minutesFromSending(-5), minutesFromSending(0)}, SaveOutcome::Stored, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto [outcome, index] = outcomeFromStamps(c.stamps, kSentAt);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(index, c.index);
    }
}

// The lookup's conditions are the stored kinds of what was sent: an amount typed as text
// is stored as a number, and a text condition would find nothing, which would invite the
// second copy.
TEST(UnansweredSave, TheLookupMatchesWhatWasSentAsTheServerStoresIt)
{
    const nlohmann::ordered_json sent = {{"memberId", "m1"},         {"transAmount", " 500 "}, {"status", "2"},
                                         {"subsNetPayable", 6300.5}, {"remark", "x"},          {"transType", "Credit"}};
    const nlohmann::ordered_json conditions = sentFieldConditions(
        sent, {"memberId", "transType", "absent"}, {"transAmount", "status", "subsNetPayable", "remark"});
    EXPECT_EQ(conditions.dump(), nlohmann::ordered_json::parse(R"([{"memberId":"m1"},{"transType":"Credit"},
        {"transAmount":500.0},{"status":2.0},{"subsNetPayable":6300.5}])")
                                     .dump());
}

#pragma once

#include "app/lockedFiles/server/json_reply.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <initializer_list>
#include <utility>

namespace ferrowin {

class ApiError;

// What became of a new record whose save got no reply.
enum class SaveOutcome {
    Stored,     // the server has it: the save is over, as if the reply had come
    NotStored,  // the server does not have it: saving again is safe
    Unknown,    // nobody can tell: the user looks at the list before saving again
};

// The fixed words the front desk reads for an outcome.
QString saveOutcomeText(SaveOutcome outcome);

// How a form finds the record its save sent among those the server holds: the collection
// and the conditions that the record meets as stored (maps of one field each, in the
// stored kinds: numbers as numbers). The server knows nothing of this: it is an ordinary
// read of the newest records of the collection.
struct StoredRecordLookup {
    QString model;
    nlohmann::ordered_json conditions = nlohmann::ordered_json::array();
};

// The conditions of a lookup on fields of a sent map: {key: the value sent} for each key of
// asSent, and {key: the number} for each key of asNumbers, sent as a number or as text
// that the server stores as a number. A key not sent (or not a number) adds nothing.
nlohmann::ordered_json sentFieldConditions(const nlohmann::ordered_json &sent,
                                           std::initializer_list<const char *> asSent,
                                           std::initializer_list<const char *> asNumbers = {});

// Whether a failed request lost its reply: it went out, or may have, and nothing came
// back (the connection closed, the time ran out). A refused connection and an answer
// with a status are not lost replies.
bool replyWasLost(const ApiError &error);

struct UnansweredSave {
    SaveOutcome outcome = SaveOutcome::Unknown;
    // For a stored record: {"message": saveOutcomeText(Stored), "data": the record as the
    // server gives it back}, as the save's own reply would have been.
    ApiReply reply;
};

// Asks the server for the newest records that meet the lookup and tells from their
// stamps ("createdAt", the server's clock) whether one of them is the record sent at
// sentAt (this machine's clock). Clocks disagree: a record stamped a little before
// sentAt still counts as this one; one stamped some minutes before cannot be told apart
// and leaves the outcome unknown. A lookup that fails or does not read leaves it unknown too.
QCoro::Task<UnansweredSave> findUnansweredSave(StoredRecordLookup lookup, QDateTime sentAt);

// The same for stamps already read: the outcome of a record sent at sentAt among
// records matching it that were stamped at stamps (invalid: a stamp that did not read).
// Gives the index of the stored record for Stored.
std::pair<SaveOutcome, int> outcomeFromStamps(const QList<QDateTime> &stamps, const QDateTime &sentAt);

}  // namespace ferrowin

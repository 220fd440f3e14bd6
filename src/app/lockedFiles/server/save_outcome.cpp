#include "app/lockedFiles/server/save_outcome.h"

#include "app/dataModels/date_time_value.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "platform/json/json_text.h"

#include <chrono>

namespace ferrowin {
namespace {

// A record stamped up to this long before it was sent is still taken for it: the desk's
// clock and the server's may disagree by that much.
constexpr auto kClockSlack = std::chrono::minutes(2);
// A matching record stamped up to this long before cannot be told from one sent by a desk
// whose clock runs ahead: it leaves the outcome unknown rather than invite a second copy.
constexpr auto kDoubtfulAge = std::chrono::minutes(15);
// The newest records asked for; more than one save of the same record in a few minutes
// is not a case the desk meets.
constexpr int kRecordsLookedAt = 10;

QDateTime stampOf(simdjson::dom::element record)
{
    std::string_view text;
    if (record["createdAt"].get(text) != simdjson::SUCCESS)
        return {};
    const std::optional<DateTimeValue> stamp = DateTimeValue::parse(text);
    return stamp ? stamp->toUtc().toQDateTime() : QDateTime();
}

}  // namespace

QString saveOutcomeText(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::Stored:
        return QStringLiteral("The server's reply was lost, but the record was saved.");
    case SaveOutcome::NotStored:
        return QStringLiteral("The record was not saved. You can press Save again.");
    case SaveOutcome::Unknown:
        break;
    }
    return QStringLiteral("No reply from the server: the record may have been saved. "
                          "Look at the list before you save again.");
}

nlohmann::ordered_json sentFieldConditions(const nlohmann::ordered_json &sent,
                                           std::initializer_list<const char *> asSent,
                                           std::initializer_list<const char *> asNumbers)
{
    nlohmann::ordered_json conditions = nlohmann::ordered_json::array();
    for (const char *key : asSent)
        if (const auto it = sent.find(key); it != sent.end())
            conditions.push_back({{key, *it}});
    for (const char *key : asNumbers) {
        const auto it = sent.find(key);
        if (it == sent.end())
            continue;
        if (it->is_number()) {
            conditions.push_back({{key, *it}});
        } else if (it->is_string()) {
            bool ok = false;
            const double number = it->get<QString>().trimmed().toDouble(&ok);
            if (ok)
                conditions.push_back({{key, number}});
        }
    }
    return conditions;
}

bool replyWasLost(const ApiError &error)
{
    const std::optional<ClientError> &client = error.clientError();
    return client && !client->hasResponse() && !client->neverArrived && client->kind != ClientErrorKind::Cancelled;
}

std::pair<SaveOutcome, int> outcomeFromStamps(const QList<QDateTime> &stamps, const QDateTime &sentAt)
{
    const QDateTime counted = sentAt.addDuration(-kClockSlack);
    const QDateTime doubtful = sentAt.addDuration(-kDoubtfulAge);
    SaveOutcome outcome = SaveOutcome::NotStored;
    for (int i = 0; i < stamps.size(); ++i) {
        const QDateTime &stamp = stamps.at(i);
        if (stamp.isValid() && stamp >= counted)
            return {SaveOutcome::Stored, i};
        if (!stamp.isValid() || stamp >= doubtful)
            outcome = SaveOutcome::Unknown;
    }
    return {outcome, -1};
}

QCoro::Task<UnansweredSave> findUnansweredSave(StoredRecordLookup lookup, QDateTime sentAt)
{
    nlohmann::ordered_json base = nlohmann::ordered_json::object();
    base["useModel"] = lookup.model;
    base["useSort"] = "-createdAt";
    base["useMessage"] = "Saved Record";
    const nlohmann::ordered_json body = listPageBody(base, std::move(lookup.conditions), kRecordsLookedAt, 1);
    UnansweredSave found;
    try {
        const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(
            QStringLiteral("common/getAll"), HttpVerb::Post, body, {.reloadOnFail = false});
        simdjson::dom::array records;
        if (replyDocs(reply->root()).get(records) != simdjson::SUCCESS)
            co_return found;
        QList<QDateTime> stamps;
        for (simdjson::dom::element record : records)
            stamps.append(stampOf(record));
        const auto [outcome, index] = outcomeFromStamps(stamps, sentAt);
        found.outcome = outcome;
        if (outcome == SaveOutcome::Stored) {
            nlohmann::ordered_json answer = nlohmann::ordered_json::object();
            answer["message"] = saveOutcomeText(outcome);
            const std::string data = simdjson::minify(records.at(std::size_t(index)).value_unsafe());
            answer["data"] = nlohmann::ordered_json::parse(data);
            found.reply = JsonReply::parse(QByteArray::fromStdString(answer.dump()));
        }
    } catch (const std::exception &) {
        // The failure road has shown why the lookup failed; the outcome stays unknown.
        found = {};
    }
    co_return found;
}

}  // namespace ferrowin

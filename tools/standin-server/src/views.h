#pragma once

#include "schema.h"

#include <string>
#include <vector>

namespace standin {

class Club;

// A stored document as the client reads it: without its password hash or one-time code, and with
// referenced records embedded where the records carry them (the package of a subscription, the
// payment method of a ledger entry, the member of an attendance mark, the exercise plans of a
// goal's weekdays, the access level of a staff member).
Json readView(const Club &club, const std::string &collection, const Json &document);

// The JSON text of readView, kept until the club next changes: list pages are mostly reads of
// documents that have not changed since the last page.
const std::string &replyText(const Club &club, const std::string &collection, const Json &document);

// A payment row: a ledger entry with its member embedded and its payment method last.
Json paymentView(const Club &club, const Json &entry);

// The listed keys of a document, in that order.
Json project(const Json &document, const std::vector<std::string> &keys);

}  // namespace standin

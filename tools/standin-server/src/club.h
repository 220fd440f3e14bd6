#pragma once

#include "ids.h"
#include "schema.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

// One club's data set (a tenant): its collections and its uploaded media.
class Club {
public:
    Club(std::string dbName, IdSource ids);

    const std::string &dbName() const { return _dbName; }

    // Documents in insertion order. Deletion is soft and a deque never moves its elements, so
    // a document's address stays valid for the life of the club.
    const std::deque<Json> &documents(const std::string &collection) const;
    const Json *findById(const std::string &collection, const std::string &id) const;
    // The document to change in place; the collection counts as changed.
    Json *edit(const std::string &collection, const std::string &id);
    // The club's live business record (its profile and settings); null before it is made.
    const Json *business() const;
    Json *editBusiness();

    // The first document of the collection for which `match` holds.
    template <typename Match>
    const Json *findFirst(const std::string &collection, Match match) const
    {
        for (const Json &doc : documents(collection))
            if (match(doc))
                return &doc;
        return nullptr;
    }

    // Stores a complete document (it must carry its "_id") and marks the collection changed.
    Json &add(const std::string &collection, Json document);
    std::string newId(std::int64_t createdMs) { return _ids.next(createdMs); }

    void putMedia(const std::string &folder, const std::string &name, std::string bytes);
    const std::string *media(const std::string &folder, const std::string &name) const;

    // Reply texts derived from the documents (with their embedded records), kept until the
    // next change of any document.
    std::unordered_map<const Json *, std::string> &replyTexts() const;

    // Collections and media written since the last call, for persistence.
    std::set<std::string> takeChanged();
    std::set<std::string> takeChangedMedia();

private:
    void changed(const std::string &collection);

    struct Collection {
        std::deque<Json> documents;
        std::unordered_map<std::string, std::size_t> byId;
    };

    std::string _dbName;
    IdSource _ids;
    std::map<std::string, Collection> _collections;
    std::map<std::string, std::string> _media;  // "folder/name" -> bytes
    std::set<std::string> _changed;
    std::set<std::string> _changedMedia;
    mutable std::unordered_map<const Json *, std::string> _replyTexts;
};

// Every club the server keeps, optionally mirrored to a folder so that a trial survives a restart:
// DIR/<db>/<collection>.json (an array of documents) and DIR/<db>/_media/<folder>/<name>.
class ClubRegistry {
public:
    explicit ClubRegistry(std::optional<std::filesystem::path> dataDir);

    bool empty() const { return _clubs.empty(); }
    Club *find(const std::string &dbName);
    Club &create(const std::string &dbName, IdSource ids = IdSource());
    // The club whose business record carries this master contact.
    Club *findByMasterContact(const std::string &countryCode, const std::string &contact);

    // Loads what the data folder holds; returns false when it holds nothing yet.
    bool load();
    // Writes the changed collections and media of a club; does nothing without a data folder.
    void persist(Club &club);
    void persistAll();

private:
    std::optional<std::filesystem::path> _dataDir;
    std::map<std::string, std::unique_ptr<Club>> _clubs;
};

// Names that become folder and file names: letters, digits, "_", "-" and inner points only.
bool isSafeName(const std::string &name);

// Media are served without the token (the client's image views send none), so what keeps them
// to the club is a name nobody can guess: the given name with 128 random bits before its
// extension. The stem is cut so that the name stays a safe one.
std::string unguessableMediaName(const std::string &name);
// Whether a name carries such a part: one that the server made, or a guess at one.
bool isUnguessableMediaName(const std::string &name);

}  // namespace standin

/*
 * Keeps each club's collections in memory with an id index per collection, records which
 * collections and media changed, and mirrors them to an optional data folder with owner-only
 * modes. Club::add and Club::edit mark a collection changed and drop every cached reply text;
 * ClubRegistry::persist drains those change sets and rewrites each changed collection whole, as a
 * JSON array, through a temporary file renamed into place. load reads the folder back into new
 * clubs and then drains the change sets, so loading alone writes nothing. Media names get a random
 * hex tag, so fetching one needs its exact name.
 */
#include "club.h"
#include "crypto.h"
#include "json_util.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {
namespace {

// A shared empty result for a collection never added to, so documents() can return a reference
// without creating the collection.
const std::deque<Json> kNoDocuments;

namespace fs = std::filesystem;

// The data holds staff password hashes and every member: only the user who runs the server
// reads it, whatever the umask says.
constexpr fs::perms kOwnerOnlyFolder = fs::perms::owner_all;
constexpr fs::perms kOwnerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;

// Missing ancestors are made first, from the top down, and each new folder is set to 0700
// explicitly, as the mode create_directory uses passes through the umask. Folders that already
// exist are left as they are.
void createOwnerOnlyFolders(const fs::path &folder)
{
    if (folder.empty() || fs::is_directory(folder))
        return;
    createOwnerOnlyFolders(folder.parent_path());
    fs::create_directory(folder);
    fs::permissions(folder, kOwnerOnlyFolder);
}

// Folders 0700 and files 0600 all through the data, as an older run or a plain mkdir may have
// left them looser. Links are neither followed nor changed.
void tightenModes(const fs::path &root)
{
    // The iterator does not visit the root itself, so the root is set first.
    fs::permissions(root, kOwnerOnlyFolder);
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = entry.symlink_status();
        if (fs::is_directory(status))
            fs::permissions(entry.path(), kOwnerOnlyFolder);
        else if (fs::is_regular_file(status))
            fs::permissions(entry.path(), kOwnerOnlyFile);
    }
}

void writeAtomically(const fs::path &path, const std::string &bytes)
{
    createOwnerOnlyFolders(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    ::unlink(temporary.c_str());
    // The unlink clears a temporary left by an interrupted write, which O_EXCL would otherwise
    // refuse; with O_EXCL and O_NOFOLLOW the open never writes through an existing file or link.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + temporary.string());
    std::size_t written = 0;
    // write may store fewer bytes than asked, so it loops until all are written; an interrupted
    // call is retried, and any other failure or a zero-length write closes the descriptor and
    // throws.
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + temporary.string());
        }
        written += static_cast<std::size_t>(step);
    }
    // The mode given at creation passes through the umask; this one does not.
    ::fchmod(fd, 0600);
    // A failed close can mean the bytes did not all reach the file, so it throws before the rename
    // and the old file stays in place.
    if (::close(fd) != 0)
        throw std::runtime_error("cannot write " + temporary.string());
    // The rename replaces the target in one step, so the file holds either the whole old
    // collection or the whole new one.
    fs::rename(temporary, path);
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

bool isSafeName(const std::string &name)
{
    // Together with the ".." test below, "a.b" passes while ".", "a." and "a..b" fail; names
    // longer than 128 characters fail too.
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.back() == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                        || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return name.find("..") == std::string::npos;
}

namespace {

// 32 hex digits come from 16 random bytes, the 128 bits.
constexpr std::size_t kMediaTagHexDigits = 32;
constexpr std::size_t kMaxMediaStem = 64;

}  // namespace

std::string unguessableMediaName(const std::string &name)
{
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    // With no point the extension is empty and std::min turns npos into 64. For example, a
    // 100-character stem with ".png" becomes its first 64 characters, "_", 32 hex digits and
    // ".png".
    const std::string stem = name.substr(0, std::min(dot, kMaxMediaStem));
    return stem + "_" + crypto::toHex(crypto::randomBytes(kMediaTagHexDigits / 2)) + extension;
}

bool isUnguessableMediaName(const std::string &name)
{
    const auto dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    // The tag must be the last 32 characters of the stem, after an "_"; with no point the whole
    // name is the stem. Upper-case hex digits fail, so only lower-case tags pass.
    if (stem.size() < kMediaTagHexDigits + 1 || stem[stem.size() - kMediaTagHexDigits - 1] != '_')
        return false;
    for (std::size_t at = stem.size() - kMediaTagHexDigits; at < stem.size(); ++at)
        if (!std::isxdigit(static_cast<unsigned char>(stem[at])) || std::isupper(static_cast<unsigned char>(stem[at])))
            return false;
    return true;
}

Club::Club(std::string dbName, IdSource ids) : _dbName(std::move(dbName)), _ids(ids) {}

const std::deque<Json> &Club::documents(const std::string &collection) const
{
    const auto it = _collections.find(collection);
    return it == _collections.end() ? kNoDocuments : it->second.documents;
}

const Json *Club::findById(const std::string &collection, const std::string &id) const
{
    const auto it = _collections.find(collection);
    if (it == _collections.end())
        return nullptr;
    const auto found = it->second.byId.find(id);
    // byId holds a document's position in the deque; positions stay right because add only ever
    // appends.
    return found == it->second.byId.end() ? nullptr : &it->second.documents[found->second];
}

Json *Club::edit(const std::string &collection, const std::string &id)
{
    // Reuses the const lookup and drops the constness, which holds since this object is not const.
    // An unknown id returns null and marks nothing changed.
    Json *doc = const_cast<Json *>(std::as_const(*this).findById(collection, id));
    if (doc)
        changed(collection);
    return doc;
}

void Club::changed(const std::string &collection)
{
    _changed.insert(collection);
    // The whole reply-text cache is emptied, not just this collection's entries.
    _replyTexts.clear();
}

const Json *Club::business() const
{
    // The live record is the first BusinessInfo document whose status is 1; any others are kept
    // but not used.
    return findFirst("BusinessInfo", [](const Json &doc) { return memberOf(doc, "status") == 1; });
}

Json *Club::editBusiness()
{
    const Json *record = business();
    // Goes through edit so that the change is recorded for persistence.
    return record ? edit("BusinessInfo", record->at("_id").get<std::string>()) : nullptr;
}

std::unordered_map<const Json *, std::string> &Club::replyTexts() const
{
    return _replyTexts;
}

Json &Club::add(const std::string &collection, Json document)
{
    Collection &target = _collections[collection];
    const std::string id = document.at("_id").get<std::string>();
    // A duplicate id overwrites the index entry: findById then returns the newer document, while
    // the older one stays in documents().
    target.byId[id] = target.documents.size();
    target.documents.push_back(std::move(document));
    changed(collection);
    return target.documents.back();
}

void Club::putMedia(const std::string &folder, const std::string &name, std::string bytes)
{
    const std::string key = folder + "/" + name;
    // Media are keyed "folder/name" and tracked apart from collections; storing them leaves the
    // reply-text cache as it is.
    _media[key] = std::move(bytes);
    _changedMedia.insert(key);
}

const std::string *Club::media(const std::string &folder, const std::string &name) const
{
    const auto it = _media.find(folder + "/" + name);
    return it == _media.end() ? nullptr : &it->second;
}

std::set<std::string> Club::takeChanged()
{
    // exchange hands back the set and leaves it empty, so each change is written out once.
    return std::exchange(_changed, {});
}
std::set<std::string> Club::takeChangedMedia()
{
    return std::exchange(_changedMedia, {});
}

ClubRegistry::ClubRegistry(std::optional<std::filesystem::path> dataDir) : _dataDir(std::move(dataDir)) {}

Club *ClubRegistry::find(const std::string &dbName)
{
    const auto it = _clubs.find(dbName);
    return it == _clubs.end() ? nullptr : it->second.get();
}

Club &ClubRegistry::create(const std::string &dbName, IdSource ids)
{
    if (!isSafeName(dbName))
        throw std::invalid_argument("unusable club name " + dbName);
    // Creating a name that already exists replaces that club with an empty one.
    auto &slot = _clubs[dbName];
    slot = std::make_unique<Club>(dbName, ids);
    return *slot;
}

Club *ClubRegistry::findByMasterContact(const std::string &countryCode, const std::string &contact)
{
    // Searches every club; as the map is ordered by name, the first match in name order wins.
    for (auto &[name, club] : _clubs) {
        const Json *business = club->business();
        if (business && textOf(*business, "businessContact") == contact
            && textOf(*business, "countryCode") == countryCode)
            return club.get();
    }
    return nullptr;
}

bool ClubRegistry::load()
{
    namespace fs = std::filesystem;
    if (!_dataDir || !fs::is_directory(*_dataDir))
        return false;
    // Modes are tightened on every load, before anything is read.
    tightenModes(*_dataDir);
    for (const auto &clubDir : fs::directory_iterator(*_dataDir)) {
        const std::string dbName = clubDir.path().filename().string();
        // Entries that are not folders or whose names are not safe are skipped, so stray files in
        // the data folder are ignored.
        if (!clubDir.is_directory() || !isSafeName(dbName))
            continue;
        Club &club = create(dbName);
        // Only collections named by the schemas are read; other JSON files in a club folder are
        // ignored, and a malformed one makes Json::parse throw out of load.
        for (const auto &schema : allSchemas()) {
            const fs::path file = clubDir.path() / (schema.name + ".json");
            if (!fs::exists(file))
                continue;
            for (Json &doc : Json::parse(readFile(file)))
                club.add(schema.name, std::move(doc));
        }
        const fs::path mediaDir = clubDir.path() / "_media";
        if (fs::is_directory(mediaDir))
            for (const auto &folder : fs::directory_iterator(mediaDir))
                for (const auto &file : fs::directory_iterator(folder.path()))
                    club.putMedia(folder.path().filename().string(), file.path().filename().string(),
                                  readFile(file.path()));
        // Loading went through add and putMedia, which mark everything changed; draining here
        // keeps the next persist from rewriting the whole club.
        club.takeChanged();
        club.takeChangedMedia();
    }
    return !_clubs.empty();
}

void ClubRegistry::persist(Club &club)
{
    // The change sets are drained even without a data folder, so they do not grow in a run kept
    // only in memory.
    const auto collections = club.takeChanged();
    const auto media = club.takeChangedMedia();
    if (!_dataDir)
        return;
    const std::filesystem::path clubDir = *_dataDir / club.dbName();
    for (const std::string &collection : collections)
        writeAtomically(clubDir / (collection + ".json"), Json(club.documents(collection)).dump(1));
    for (const std::string &key : media) {
        // Split at the first slash, the one putMedia puts between folder and name; writeAtomically
        // creates the media folders as needed.
        const auto slash = key.find('/');
        writeAtomically(clubDir / "_media" / key, *club.media(key.substr(0, slash), key.substr(slash + 1)));
    }
}

void ClubRegistry::persistAll()
{
    for (auto &[name, club] : _clubs)
        persist(*club);
}

}  // namespace standin

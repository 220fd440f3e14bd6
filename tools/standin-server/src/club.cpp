#include "club.h"
#include "json_util.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standin {
namespace {

const std::deque<Json> kNoDocuments;

void writeAtomically(const std::filesystem::path &path, const std::string &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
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
    return found == it->second.byId.end() ? nullptr : &it->second.documents[found->second];
}

Json *Club::edit(const std::string &collection, const std::string &id)
{
    Json *doc = const_cast<Json *>(std::as_const(*this).findById(collection, id));
    if (doc)
        changed(collection);
    return doc;
}

void Club::changed(const std::string &collection)
{
    _changed.insert(collection);
    _replyTexts.clear();
}

const Json *Club::business() const
{
    return findFirst("BusinessInfo", [](const Json &doc) { return memberOf(doc, "status") == 1; });
}

Json *Club::editBusiness()
{
    const Json *record = business();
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
    target.byId[id] = target.documents.size();
    target.documents.push_back(std::move(document));
    changed(collection);
    return target.documents.back();
}

void Club::putMedia(const std::string &folder, const std::string &name, std::string bytes)
{
    const std::string key = folder + "/" + name;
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
    auto &slot = _clubs[dbName];
    slot = std::make_unique<Club>(dbName, ids);
    return *slot;
}

Club *ClubRegistry::findByMasterContact(const std::string &countryCode, const std::string &contact)
{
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
    for (const auto &clubDir : fs::directory_iterator(*_dataDir)) {
        const std::string dbName = clubDir.path().filename().string();
        if (!clubDir.is_directory() || !isSafeName(dbName))
            continue;
        Club &club = create(dbName);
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
        club.takeChanged();
        club.takeChangedMedia();
    }
    return !_clubs.empty();
}

void ClubRegistry::persist(Club &club)
{
    const auto collections = club.takeChanged();
    const auto media = club.takeChangedMedia();
    if (!_dataDir)
        return;
    const std::filesystem::path clubDir = *_dataDir / club.dbName();
    for (const std::string &collection : collections)
        writeAtomically(clubDir / (collection + ".json"), Json(club.documents(collection)).dump(1));
    for (const std::string &key : media) {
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

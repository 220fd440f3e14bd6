// The rights that the stand-in holds against any client: deletes decided on the status as it is
// stored, the owner's login and the logins above the caller's untouchable, the pages that guard
// the business record and the administration, and queries that see only what replies carry.
#include "support/standin_fixture.h"

namespace ferrowin::test {
namespace {

// Message for an action the caller's rights do not allow.
constexpr const char *kLimited = "NotAcceptableError: Limited Access!";
// Message for any change that would delete the owner's login or level, or move the owner off the
// administrator level.
constexpr const char *kOwnerStays =
    "NotAcceptableError: The owner's login can be neither deleted nor moved off the administrator level";

// Uses the default seed, which provides the demo account, its logins, and the Manager and Front
// Desk levels these tests look up.
class Rights : public StandinSuite<> {
protected:
    // Returns an empty string when no level has that name.
    static std::string levelNamed(const std::string &name)
    {
        const Json found = docs({{"useModel", "AccessLevel"}, {"useWhere", {{"accessName", name}}}});
        return found.empty() ? std::string() : found[0].value("_id", "");
    }
    // The administrator level is the one stored with status 2. This takes the first such level and
    // assumes one exists.
    static std::string administratorLevel()
    {
        return docs({{"useModel", "AccessLevel"}, {"useWhere", {{"status", 2}}}})[0]["_id"];
    }
    static std::string addLevel(const Json &data) { return insert("AccessLevel", data).value("_id", ""); }
    // The password is always the contact plus "-pass", which tokenOf relies on to sign in.
    static std::string addLogin(const std::string &name, const std::string &contact, const std::string &level)
    {
        return insert("AdminStaff", {{"staffName", name},
                                     {"staffContact", contact},
                                     {"staffPassword", contact + "-pass"},
                                     {"accessLevel", level}})
            .value("_id", "");
    }
    // Signs in under the demo account's master contact with country code 91. The reply is returned
    // as is, so callers can check refusals.
    static StandinServer::Reply signInAs(const std::string &contact, const std::string &password)
    {
        return server->call(QStringLiteral("entry/signIn"),
                            {{"countryCode", "91"},
                             {"regContact", server->demoAccount().masterContact.toStdString()},
                             {"loginUserName", contact},
                             {"loginPassword", password}});
    }
    // A token of a login made with addLogin.
    static QString tokenOf(const std::string &contact)
    {
        // A failed sign-in is reported here, and an empty token is returned.
        const auto reply = signInAs(contact, contact + "-pass");
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return QString::fromStdString(reply.body.value("data", ""));
    }
    // Sends a PUT to common/updateOne with the id as useUpdateWhere and skipMiddleWare set.
    // isDelete is sent only when requested, so the other tests show that a zero status alone is
    // judged as a delete.
    static StandinServer::Reply update(const QString &as, const std::string &model, const std::string &id,
                                       const Json &data, bool isDelete = false)
    {
        Json body = {{"useModel", model}, {"useData", data}, {"useUpdateWhere", id}, {"skipMiddleWare", true}};
        if (isDelete)
            body["isDelete"] = true;
        return server->call(QStringLiteral("common/updateOne"), body, as, QStringLiteral("PUT"));
    }
    // Reads one document through the fixture's docs helper. Returns a null Json when none matches,
    // so refused changes can be compared with a snapshot.
    static Json stored(const std::string &model, const std::string &id)
    {
        const Json found = docs({{"useModel", model}, {"useWhere", {{"_id", id}}}});
        return found.empty() ? Json() : found[0];
    }
};

TEST_F(Rights, DeletingIsDecidedOnTheStatusAsItWillBeStored)
{
    // A new level; the rights granted below allow adding and editing but not deleting.
    const std::string editor = addLevel({{"accessName", "Editor"}});
    // Changing the record rights is the administrator level's, so the level gets them afterwards.
    ASSERT_EQ(update(token, "AccessLevel", editor,
                     {{"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", false}}}})
                  .status,
              200);
    addLogin("Editor", "9000100002", editor);
    const QString editorToken = tokenOf("9000100002");
    // The member is saved with status "1", and the entry is expected to be stored with status 1 as
    // well.
    const std::string member =
        post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"memberName", "Kept"}}).body["data"]["_id"];
    const std::string entry =
        insert("MemberTransaction", {{"memberId", member}, {"transAmount", 100}, {"transType", "Credit"}})["_id"];

    // Each value reads as a zero status, or is empty or null. Every one must be refused as a
    // delete for the editor, and the stored status must stay 1.
    const Json zeroes[] = {0, "0", "00", " 0", "0.0", "-0", "0e0", "", nullptr};
    for (const Json &zero : zeroes) {
        for (const char *model : {"MemberInfo", "MemberTransaction"}) {
            const std::string id = std::string(model) == "MemberInfo" ? member : entry;
            const auto reply = update(editorToken, model, id, {{"status", zero}});
            EXPECT_EQ(reply.body.value("message", ""), kLimited) << model << " " << zero.dump();
            EXPECT_EQ(stored(model, id)["status"], 1) << model << " " << zero.dump();
        }
    }
    // Keeping status "1" makes this a plain edit, which the editor's rights allow.
    EXPECT_EQ(update(editorToken, "MemberInfo", member, {{"memberName", "Still Kept"}, {"status", "1"}}).status, 200)
        << "an edit that keeps the record is no delete";
    // The suite's token may delete. "00" is stored as the number 0.
    const auto deleted = update(token, "MemberTransaction", entry, {{"status", "00"}});
    EXPECT_EQ(deleted.status, 200) << deleted.body.dump();
    EXPECT_EQ(stored("MemberTransaction", entry)["status"], 0);
}

TEST_F(Rights, NoLoginDeletesOrDemotesTheOwnerOrALoginAboveItsOwn)
{
    // The owner is the AdminStaff login whose contact is the demo account's user contact.
    const std::string owner =
        docs({{"useModel", "AdminStaff"},
              {"useWhere", {{"staffContact", server->demoAccount().userContact.toStdString()}}}})[0]["_id"];
    const std::string administrator = administratorLevel();
    const std::string manager = levelNamed("Manager");
    const std::string frontDesk = levelNamed("Front Desk");
    const std::string second = addLogin("Second Administrator", "9000200001", administrator);
    const std::string desk = addLogin("Desk Two", "9000200002", frontDesk);
    const std::string peer = addLogin("Peer Manager", "9000200003", manager);
    const QString managerToken = server->signIn(server->demoAccount().adminContact);  // the demo's "Manager"
    const QString secondToken = tokenOf("9000200001");

    // A null refusal means the change must succeed. Changes aimed at the owner or at a higher
    // level by another login get kLimited. The owner's own attempts get kOwnerStays, even when
    // isDelete is absent and the status is the text "0".
    const struct {
        const char *what;
        QString as;
        std::string model, id;
        Json data;
        bool isDelete;
        const char *refusal;  // none: allowed
    } cases[] = {
        {"a manager deletes the owner", managerToken, "AdminStaff", owner, {{"status", 0}}, true, kLimited},
        {"a manager renames the owner", managerToken, "AdminStaff", owner, {{"staffName", "Mine"}}, false, kLimited},
        {"a manager deletes an administrator", managerToken, "AdminStaff", second, {{"status", 0}}, true, kLimited},
        {"a manager renames the administrator level",
         managerToken,
         "AccessLevel",
         administrator,
         {{"accessName", "Mine"}},
         false,
         kLimited},
        {"another administrator deletes the owner", secondToken, "AdminStaff", owner, {{"status", 0}}, true, kLimited},
        {"another administrator moves the owner to a lower level",
         secondToken,
         "AdminStaff",
         owner,
         {{"accessLevel", manager}},
         false,
         kLimited},
        {"another administrator ends the owner's sign-ins",
         secondToken,
         "AdminStaff",
         owner,
         {{"loginToken", Json::array()}},
         false,
         kLimited},
        {"the owner deletes the owner's login", token, "AdminStaff", owner, {{"status", "0"}}, false, kOwnerStays},
        {"the owner moves to a lower level",
         token,
         "AdminStaff",
         owner,
         {{"accessLevel", manager}},
         false,
         kOwnerStays},
        {"the owner deletes the owner's level",
         token,
         "AccessLevel",
         administrator,
         {{"status", 0}},
         true,
         kOwnerStays},
        {"the owner makes the owner's level a custom one",
         token,
         "AccessLevel",
         administrator,
         {{"status", 1}},
         false,
         kOwnerStays},
        {"a manager deletes a login of a lower level",
         managerToken,
         "AdminStaff",
         desk,
         {{"status", 0}},
         true,
         nullptr},
        {"a manager deletes a login of the same level",
         managerToken,
         "AdminStaff",
         peer,
         {{"status", 0}},
         true,
         nullptr},
        {"the owner deletes another administrator", token, "AdminStaff", second, {{"status", 0}}, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A snapshot taken before the call, so a refused change can be shown to have stored
        // nothing.
        const Json before = stored(c.model, c.id);
        const auto reply = update(c.as, c.model, c.id, c.data, c.isDelete);
        if (c.refusal) {
            EXPECT_EQ(reply.status, 406);
            EXPECT_EQ(reply.body.value("message", ""), c.refusal);
            EXPECT_EQ(stored(c.model, c.id), before);
        } else {
            EXPECT_EQ(reply.status, 200) << reply.body.dump();
        }
    }
    // After all the cases, the owner's token still works, so ending its sign-ins was refused.
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, token).status, 200);
    // The owner can still sign in with the demo password.
    EXPECT_EQ(
        signInAs(server->demoAccount().userContact.toStdString(), server->demoAccount().password.toStdString()).status,
        200);
    // The stored accessLevel is read as an embedded document, and its status must still be 2.
    EXPECT_EQ(stored("AdminStaff", owner)["accessLevel"]["status"], 2);
}

TEST_F(Rights, PagesGuardTheBusinessRecordAndTheAdministration)
{
    // Every action is granted, so that a refusal can come only from the one page each level lacks.
    const Json every = {{"add_data", true}, {"edit_data", true}, {"delete_data", true}};
    // Each of the three levels lacks one page: business settings, the Master group, or login
    // controls.
    const std::string noSettings = addLevel({{"accessName", "No Settings"}});
    const std::string noMaster = addLevel({{"accessName", "No Master"}});
    const std::string noLogins = addLevel({{"accessName", "No Logins"}});
    ASSERT_EQ(update(token, "AccessLevel", noSettings,
                     {{"pageControls", {{"bizSettings", false}}}, {"activityControls", every}})
                  .status,
              200);
    ASSERT_EQ(
        update(token, "AccessLevel", noMaster, {{"pageControls", {{"master", false}}}, {"activityControls", every}})
            .status,
        200);
    ASSERT_EQ(update(token, "AccessLevel", noLogins,
                     {{"pageControls", {{"loginControls", false}}}, {"activityControls", every}})
                  .status,
              200);
    const std::string settingsLogin = addLogin("No Settings", "9000300001", noSettings);
    addLogin("No Master", "9000300002", noMaster);
    const std::string loginsLogin = addLogin("No Logins", "9000300003", noLogins);
    const QString withoutSettings = tokenOf("9000300001");
    const QString withoutMaster = tokenOf("9000300002");
    const QString withoutLogins = tokenOf("9000300003");
    // The id of the active business record, the target of the bank-account change.
    const std::string business =
        post(QStringLiteral("common/getOne"), {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}})
            .body["data"]["_id"];
    const Json bank = {{"bankNumber", "000111222333"}, {"bankIfsc", "EVIL0000001"}};

    // Every case must be refused with kLimited and leave the record unchanged.
    const struct {
        const char *what;
        QString as;
        std::string model, id;
        bool allowed;
    } cases[] = {
        {"the bank account without the settings page", withoutSettings, "BusinessInfo", business, false},
        {"the bank account without the Master group", withoutMaster, "BusinessInfo", business, false},
        {"a login without the Master group", withoutMaster, "AdminStaff", settingsLogin, false},
        {"its own login without the login-controls page", withoutLogins, "AdminStaff", loginsLogin, false},
        {"its own level without the login-controls page", withoutLogins, "AccessLevel", noLogins, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Json before = stored(c.model, c.id);
        // BusinessInfo gets the bank fields; a login or level gets a rename.
        const Json data =
            c.model == "BusinessInfo" ? bank : Json{{c.model == "AdminStaff" ? "staffName" : "accessName", "Renamed"}};
        const auto reply = update(c.as, c.model, c.id, data);
        EXPECT_EQ(reply.body.value("message", ""), kLimited);
        EXPECT_EQ(stored(c.model, c.id), before);
    }
    // Without the login-controls page, adding a level is refused as well.
    const auto added =
        server->call(QStringLiteral("common/insertOne"),
                     {{"useModel", "AccessLevel"}, {"useData", {{"accessName", "Sneaky"}}}}, withoutLogins);
    EXPECT_EQ(added.body.value("message", ""), kLimited);
    // Only the login-controls page is missing here, so an ordinary business field can still be
    // edited.
    EXPECT_EQ(update(withoutLogins, "BusinessInfo", business, {{"businessTagline", "Open early"}}).status, 200)
        << "the settings page is open to it";

    // Without the login-controls page a login reads its own login and level, and no others.
    const auto readAs = [&](const char *model) {
        // Reads every document of the model as the login without the login-controls page, and
        // keeps only the ids.
        const auto reply = server->call(QStringLiteral("common/getAll"), {{"useModel", model}}, withoutLogins);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        std::vector<std::string> ids;
        for (const Json &doc : reply.body["data"]["docs"])
            ids.push_back(doc["_id"]);
        return ids;
    };
    // Only its own login comes back, though more exist.
    EXPECT_EQ(readAs("AdminStaff"), std::vector<std::string>{loginsLogin});
    EXPECT_EQ(readAs("AccessLevel"), std::vector<std::string>{noLogins});
    const auto own = server->call(QStringLiteral("common/getOne"),
                                  {{"useModel", "AdminStaff"}, {"useWhere", {{"_id", loginsLogin}}}}, withoutLogins);
    // getOne on its own login returns the level embedded, with its name.
    EXPECT_EQ(own.body["data"]["accessLevel"]["accessName"], "No Logins");
    // More than one login is stored, so the single result above comes from filtering and not from
    // an empty table.
    EXPECT_GT(docs({{"useModel", "AdminStaff"}}).size(), 1u);
}

TEST_F(Rights, FiltersAndSortsSeeOnlyWhatRepliesCarry)
{
    // A login signed in with the demo account's limited contact.
    const QString limited = server->signIn(server->demoAccount().limitedContact);
    // Each case filters or sorts on a field that replies do not carry: the stored password, otp
    // and its parts, a member password, a mail password, or saleOf. Every case must be refused
    // with status 406.
    const struct {
        const char *model;
        Json where;
        Json sort;
    } cases[] = {
        {"AdminStaff", {{"staffPassword", {{"$regex", "^pbkdf2-sha256\\$4096\\$a"}}}}, nullptr},
        {"AdminStaff", {{"$or", {{{"staffName", "x"}}, {{"staffPassword", {{"$gte", "p"}}}}}}}, nullptr},
        {"AdminStaff", {{"otp", {{"$exists", true}}}}, nullptr},
        {"AdminStaff", {{"otp.code", "123456"}}, nullptr},
        {"AdminStaff", nullptr, "staffPassword"},
        {"AdminStaff", nullptr, {{"staffName", 1}, {"staffPassword", -1}}},
        {"MemberInfo", {{"memberPassword", {{"$ne", ""}}}}, nullptr},
        {"BusinessInfo", {{"mailPass", {{"$regex", "^p"}}}}, nullptr},
        {"MemberTransaction", {{"saleOf", {{"$ne", ""}}}}, nullptr},
    };
    // Runs for both the owner and the limited login; the owner's full rights do not open these
    // fields.
    for (const QString &as : {token, limited}) {
        for (const auto &c : cases) {
            Json body = {{"useModel", c.model}, {"useWhere", c.where}};
            if (!c.sort.is_null())
                body["useSort"] = c.sort;
            const auto reply = server->call(QStringLiteral("common/getAll"), body, as);
            EXPECT_EQ(reply.status, 406) << body.dump();
            EXPECT_EQ(reply.body.value("message", "").rfind("NotAcceptableError: ", 0), 0u) << reply.body.dump();
        }
    }
    // common/typeData on saleOf is refused too.
    EXPECT_EQ(post(QStringLiteral("common/typeData"), {{"useModel", "MemberTransaction"}, {"textId", "saleOf"}}).status,
              406);
}

// The level of the club's administrators is what lets anyone put rights right again: no login,
// an administrator's included, narrows it, hides its pages, renames or retires it.
TEST_F(Rights, TheAdministratorLevelKeepsItsRightsPagesNameAndStatus)
{
    // A second administrator shows that the same refusals apply to any login at this level, not
    // only the owner.
    const std::string administrator = administratorLevel();
    addLogin("Second Administrator", "9000400001", administrator);
    const QString secondToken = tokenOf("9000400001");
    // A snapshot taken before the attempts, compared once they have all run.
    const Json before = stored("AccessLevel", administrator);
    constexpr const char *kStays =
        "NotAcceptableError: The administrator level keeps its rights, pages, name and status";
    // Narrowing the rights, hiding pages or renaming gets kStays. Changing the status gets
    // kOwnerStays, because this is the owner's level and that rule is checked first.
    const struct {
        const char *what;
        Json data;
        bool isDelete;
        const char *refusal;
    } changes[] = {
        {"no adding",
         {{"activityControls", {{"add_data", false}, {"edit_data", true}, {"delete_data", true}}}},
         false,
         kStays},
        {"no editing or deleting",
         {{"activityControls", {{"edit_data", false}, {"delete_data", false}}}},
         false,
         kStays},
        {"no rights map at all", {{"activityControls", Json::object()}}, false, kStays},
        {"its pages hidden", {{"pageControls", {{"master", false}, {"loginControls", false}}}}, false, kStays},
        {"a new name", {{"accessName", "Nobody"}}, false, kStays},
        // The owner's level, so the owner's rule answers first.
        {"a custom level", {{"status", 1}}, false, kOwnerStays},
        {"deleted", {{"status", 0}}, true, kOwnerStays},
    };
    // Both the owner and the second administrator are refused for every change.
    for (const QString &as : {token, secondToken}) {
        for (const auto &c : changes) {
            SCOPED_TRACE(c.what);
            const auto reply = update(as, "AccessLevel", administrator, c.data, c.isDelete);
            EXPECT_EQ(reply.status, 406);
            EXPECT_EQ(reply.body.value("message", ""), c.refusal);
        }
    }
    EXPECT_EQ(stored("AccessLevel", administrator), before);
    // Saving the current name again passes, so only a real change is refused.
    EXPECT_EQ(update(token, "AccessLevel", administrator, {{"accessName", before["accessName"]}}).status, 200)
        << "saving it unchanged changes nothing";
    // The administrator level still allows adding after all the refused attempts.
    EXPECT_EQ(insert("GymPackage", {{"packageName", "Still Allowed"}}).value("packageName", ""), "Still Allowed");
}

}  // namespace
}  // namespace ferrowin::test

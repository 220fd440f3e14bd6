#include "support/running_client.h"
#include "support/standin_harness.h"
#include "support/xlsx_reader.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using ferrowin::test::RunningClient;
using ferrowin::test::StandinServer;
using Json = nlohmann::ordered_json;

const QStringList kAdministratorSideMenu = {"paymentRecord",          "birthday",   "attendance",   "generalNotes",
                                            "artificialIntelligence", "purpose",    "planExercise", "packPayments",
                                            "loginControls",          "bizSettings"};
const QStringList kLimitedSideMenu = {"birthday", "attendance",   "generalNotes",
                                      "purpose",  "planExercise", "packPayments"};
const QStringList kTopMenu = {"Home", "Register/Enquiry", "Renewed/Pending", "Active/Expiring", "Expired/Non-Active"};

// One run of the real program with the club-day driver, against a stand-in server.
class ClubDay : public ::testing::Test {
protected:
    struct Run {
        bool finished = false;
        int exitCode = -1;
        QString output;
        QString errors;
        QString home;  // the program's home folder, kept until the test ends
    };

    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        server.pointClientHere();
    }

    void TearDown() override
    {
        for (const QByteArray &name : m_setVariables)
            qunsetenv(name.constData());
    }

    void set(const char *name, const QString &value)
    {
        qputenv(name, value.toUtf8());
        m_setVariables << QByteArray(name);
    }

    // Runs the scenario to its end; the program's folders stay until the test ends.
    Run run(const QString &scenario)
    {
        set("E2E_SCENARIO", scenario);
        server.reset();
        m_client = std::make_unique<RunningClient>(QStringLiteral(FERROWIN_E2E_CLUB_DAY_DRIVER_PATH));
        Run result;
        if (!m_client->homeIsValid() || !m_client->process().waitForStarted(10000))
            return result;
        result.finished = m_client->process().waitForFinished(300000);
        result.exitCode = m_client->process().exitCode();
        result.output = QString::fromUtf8(m_client->process().readAllStandardOutput());
        result.errors = QString::fromUtf8(m_client->process().readAllStandardError());
        result.home = m_client->homePath();
        return result;
    }

    // A run that went through every step; what it printed when not.
    static void expectAllStepsDone(const Run &run)
    {
        ASSERT_TRUE(run.finished) << "the program did not end\n" << run.output.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString() << "\n--- last errors ---\n"
                                   << run.errors.right(4000).toStdString();
        ASSERT_TRUE(run.output.contains(QStringLiteral("E2E RESULT: all steps done"))) << run.output.toStdString();
    }

    static QStringList printed(const Run &run, const QString &prefix)
    {
        for (const QString &line : run.output.split(u'\n')) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed().split(u',', Qt::SkipEmptyParts);
        }
        return {};
    }

    QString adminToken() const { return server.signIn(); }

    Json records(const char *model, const Json &where) const
    {
        const auto reply = server.call(QStringLiteral("common/getAll"),
                                       {{"useModel", model}, {"useWhere", where}, {"useLimit", 1000}}, adminToken());
        EXPECT_EQ(reply.status, 200) << model << " " << reply.body.dump();
        return reply.body.value("data", Json::object()).value("docs", Json::array());
    }

    std::vector<Json> bodiesTo(const QString &endpoint) const
    {
        std::vector<Json> bodies;
        for (const auto &request : server.requestsTo(endpoint)) {
            EXPECT_EQ(request.status, 200) << endpoint.toStdString() << " " << request.body.toStdString();
            bodies.push_back(request.json());
        }
        return bodies;
    }

    // The value a store of the program holds, read from its file in the program's folders
    // (null for a key it does not hold).
    static Json storedValue(const QString &home, const QString &store, const char *key)
    {
        QDirIterator files(home, {store + QStringLiteral(".json")}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext())
            return "(no such store)";
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            return "(unreadable store)";
        const Json values = Json::parse(file.readAll().toStdString(), nullptr, false);
        return values.is_object() && values.contains(key) ? values[key] : Json();
    }

    StandinServer server;

private:
    QList<QByteArray> m_setVariables;
    std::unique_ptr<RunningClient> m_client;
};

// The administrator's day: every menu, an enquiry that becomes a member with a part-paid
// subscription and its balance, the day's mark, a measurement, a picture and a note,
// another theme, and the sign-out; then what the server was told and what it keeps.
TEST_F(ClubDay, TheFrontDeskDayFromSignInToSignOut)
{
    // A person the demo club does not know yet, so that every search finds only them.
    const QString name = QStringLiteral("Zubin Kharbanda");
    const QString contact = QStringLiteral("9000011122");
    ASSERT_TRUE(records("MemberInfo", {{"memberContact", contact.toStdString()}}).empty());
    ASSERT_TRUE(records("MemberInfo", {{"memberName", name.toStdString()}}).empty());
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("form.png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    const QString note = QStringLiteral("Towels restocked at the desk");
    set("E2E_ENQUIRY_NAME", name);
    set("E2E_ENQUIRY_CONTACT", contact);
    set("E2E_PAID", QStringLiteral("2000"));
    set("E2E_PICTURE", picture);
    set("E2E_NOTE", note);
    set("E2E_SIDE_ENTRIES", kAdministratorSideMenu.join(u','));

    const Run day = run(QStringLiteral("frontDesk"));
    ASSERT_NO_FATAL_FAILURE(expectAllStepsDone(day));
    EXPECT_EQ(printed(day, QStringLiteral("E2E SIDE MENU")), kAdministratorSideMenu);
    EXPECT_EQ(printed(day, QStringLiteral("E2E TOP MENU")), kTopMenu);

    // The enquiry, then the member made from it, each sent once and kept apart.
    const std::vector<Json> registrations = bodiesTo(QStringLiteral("custom/saveNewMember"));
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[0]["status"], "2");
    EXPECT_EQ(registrations[0]["memberEnquiryResponse"], "Will join after the trial");
    EXPECT_EQ(registrations[1]["status"], "1");
    EXPECT_EQ(registrations[1]["memberName"], name.toStdString()) << "filled in from the enquiry";
    EXPECT_FALSE(registrations[1].contains("_id"));
    const Json people = records("MemberInfo", {{"memberContact", contact.toStdString()}});
    ASSERT_EQ(people.size(), 2u) << people.dump();
    const auto personWith = [&](int status) {
        for (const Json &person : people) {
            if (person.value("status", 0) == status)
                return person;
        }
        return Json();
    };
    EXPECT_EQ(personWith(2)["memberName"], name.toStdString());
    const Json member = personWith(1);
    ASSERT_TRUE(member.is_object()) << people.dump();
    EXPECT_EQ(member["memberName"], name.toStdString());
    const std::string memberId = member["_id"];

    // The sale: the package's tax added on top, part paid in cash.
    const std::vector<Json> sales = bodiesTo(QStringLiteral("custom/saveSubscription"));
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0]["memberId"], memberId);
    EXPECT_EQ(sales[0]["subsBasicPrice"], 5000.0);
    EXPECT_EQ(sales[0]["subsGstPrice"], 900.0);
    EXPECT_EQ(sales[0]["subsPaidAmount"], "2000");
    const double balance = sales[0]["subsBalanceAmount"].get<double>();
    EXPECT_EQ(balance, sales[0]["subsNetPayable"].get<double>() - 2000.0);
    const Json subscriptions = records("MemberSubscription", {{"memberId", memberId}});
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0]["subsPaidAmount"], 2000.0);
    EXPECT_EQ(subscriptions[0]["subsBalanceAmount"], balance);

    // The balance paid: the ledger's debits and credits meet.
    const std::vector<Json> payments = bodiesTo(QStringLiteral("common/insertOne/fetchOne"));
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0]["useData"]["memberId"], memberId);
    EXPECT_EQ(payments[0]["useData"]["transSource"], "Payment");
    EXPECT_EQ(std::stod(payments[0]["useData"]["transAmount"].get<std::string>()), balance);
    double owed = 0;
    for (const Json &entry :
         records("MemberTransaction", {{"$and", Json::array({{{"memberId", memberId}}, {{"status", 1}}})}}))
        owed +=
            entry["transType"] == "Debit" ? entry["transAmount"].get<double>() : -entry["transAmount"].get<double>();
    EXPECT_NEAR(owed, 0.0, 0.001);

    // Present today.
    const std::vector<Json> marks = bodiesTo(QStringLiteral("custom/markAttendance"));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]["memberId"], memberId);
    EXPECT_EQ(marks[0]["status"], 1);
    const Json stored = records("MemberAttendance", {{"memberId", memberId}});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["status"], 1);

    // The measurement, the picture with its uploaded file, and the note.
    const Json measurements = records("MemberMeasurement", {{"memberId", memberId}});
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements[0]["measureWeight"], "71.5 kg");
    EXPECT_EQ(measurements[0]["measureWaist"], "33 in");
    ASSERT_EQ(server.requestsTo(QStringLiteral("common/media/documents")).size(), 1u);
    const Json media = records("MemberMedia", {{"memberId", memberId}});
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0]["remarks"], "Signed membership form");
    EXPECT_TRUE(QString::fromStdString(media[0]["profileImage"].get<std::string>()).endsWith(u".png"));
    EXPECT_EQ(records("GeneralNote", {{"noteTitle", note.toStdString()}}).size(), 1u);

    // The workout plan: the preset goal's name and days, the member's own copy.
    const Json plans = records("Purpose", {{"memberId", memberId}});
    ASSERT_EQ(plans.size(), 1u) << plans.dump();
    const Json goals = records("Purpose", {{"purposeName", "Muscle Gain"}});
    const auto preset =
        std::find_if(goals.begin(), goals.end(), [](const Json &g) { return g.value("entryType", "") == "MASTER"; });
    ASSERT_NE(preset, goals.end()) << goals.dump();
    EXPECT_EQ(plans[0].value("purposeName", ""), "Muscle Gain") << plans[0].dump();
    EXPECT_NE(plans[0].value("entryType", ""), "MASTER");
    EXPECT_EQ(plans[0].value("workoutMonday", Json()).dump(), preset->value("workoutMonday", Json()).dump());

    // The payment record's sheet holds both of the day's payments of the member.
    const QStringList sheetPath = printed(day, QStringLiteral("E2E PAYMENT SHEET"));
    ASSERT_EQ(sheetPath.size(), 1);
    const XlsxContent sheet = readXlsx(sheetPath[0]);
    std::vector<double> paidInSheet;
    for (const auto &[cell, text] : sheet.cells) {
        if (cell.second == 2 && text.startsWith(name))
            paidInSheet.push_back(sheet.cells.at({cell.first, 7}).toDouble());
    }
    std::sort(paidInSheet.begin(), paidInSheet.end());
    EXPECT_EQ(paidInSheet, (std::vector<double>{std::min(2000.0, balance), std::max(2000.0, balance)}));

    // The dark theme kept for the next start, and the sign-out told to the server.
    EXPECT_EQ(storedValue(day.home, QStringLiteral("gymStyleStore03"), "selectedTheme"), 1);
    EXPECT_EQ(storedValue(day.home, QStringLiteral("gymStyleStore03"), "isDarkMode"), true);
    ASSERT_EQ(bodiesTo(QStringLiteral("entry/logOut")).size(), 1u);
    EXPECT_TRUE(storedValue(day.home, QStringLiteral("gymSoftStore03"), "token").is_null()) << "the token is gone";
}

// Every sub-page of one member opens from the member's row and leads back to the list.
TEST_F(ClubDay, EveryMemberSubPageOfOneMember)
{
    const Json members = records("MemberInfo", {{"status", 1}});
    ASSERT_GT(members.size(), 3u);
    const Json member = members.at(3);
    set("E2E_MEMBER", QString::fromStdString(member["memberName"].get<std::string>()));

    const Run pages = run(QStringLiteral("memberPages"));
    ASSERT_NO_FATAL_FAILURE(expectAllStepsDone(pages));

    // Each page read the member's own records.
    const std::string id = member["_id"];
    std::map<std::string, int> readsOfTheMember;
    for (const auto &request : server.requestsTo(QStringLiteral("common/getAll"))) {
        const Json body = request.json();
        if (body.value("useWhere", Json::object()).dump().find(id) != std::string::npos)
            ++readsOfTheMember[body.value("useModel", "")];
    }
    for (const char *model :
         {"MemberSubscription", "MemberMeasurement", "MemberAttendance", "MemberMedia", "MemberTransaction"})
        EXPECT_GE(readsOfTheMember[model], 1) << model;
    const auto documents = server.requestsTo(QStringLiteral("share/getPdf"));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].json()["selectedId"], id);
}

// The limited login sees its menus and nothing more, and an edit it may not make is
// stopped by the program; sent anyway, the server refuses it too.
TEST_F(ClubDay, TheLimitedLoginSeesItsMenusAndIsRefusedAnEdit)
{
    const Json enquiries = records("MemberInfo", {{"status", 2}});
    ASSERT_FALSE(enquiries.empty());
    const Json enquiry = enquiries.at(0);
    set("E2E_USER_CONTACT", server.demoAccount().limitedContact);
    set("E2E_ENQUIRY_NAME", QString::fromStdString(enquiry["memberName"].get<std::string>()));
    set("E2E_SIDE_ENTRIES", kLimitedSideMenu.join(u','));

    const Run limited = run(QStringLiteral("limited"));
    ASSERT_NO_FATAL_FAILURE(expectAllStepsDone(limited));
    EXPECT_EQ(printed(limited, QStringLiteral("E2E SIDE MENU")), kLimitedSideMenu);
    EXPECT_EQ(printed(limited, QStringLiteral("E2E TOP MENU")), kTopMenu);
    EXPECT_EQ(server.requestsTo(QStringLiteral("entry/signIn")).at(0).json()["loginUserName"],
              server.demoAccount().limitedContact.toStdString());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty()) << "nothing was sent for the edit";

    const QString token = server.signIn(server.demoAccount().limitedContact);
    const Json edit = {{"useModel", "MemberInfo"},
                       {"useMessage", "Enquiry Info"},
                       {"useData", {{"memberName", "Changed"}}},
                       {"useUpdateWhere", enquiry["_id"]}};
    const auto refused = server.call(QStringLiteral("common/updateOne"), edit, token, QStringLiteral("PUT"));
    EXPECT_EQ(refused.status, 406);
    EXPECT_EQ(refused.body.value("message", ""), "NotAcceptableError: Limited Access!") << refused.body.dump();
    EXPECT_EQ(records("MemberInfo", {{"_id", enquiry["_id"]}}).at(0)["memberName"], enquiry["memberName"]);
}

}  // namespace

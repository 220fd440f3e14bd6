/*
 * Tests the print-and-share page opened at the print route under the register/enquiry list.
 * arrange() fetches a ledger entry and its member, from which profile() and ledgerEntry() build
 * the two documents the page is opened with. open() routes to the page and waits, through shown(),
 * until the controller's first fetch has ended. The tests then check what reaches share/getPdf and
 * share/sendSms, what the recording printer and scripted pickers receive, which banners and
 * confirmation dialogs appear, and where the back arrow leads. Any action that refetches must be
 * followed by shown() before the view or the PDF is read.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/modules/print/controllers/print_controller.h"
#include "app/modules/print/views/print_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/fields.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/document_printer.h"
#include "platform/services/pickers.h"
#include "platform/ui/pdf_preview.h"
#include "support/layout_check.h"
#include "support/screen_window_client.h"
#include "support/shown_widget.h"
#include "support/wait.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using print::PrintController;
using print::PrintView;

const QString kList = QStringLiteral("/dashboard/register-enquiry");
// Resolves to the list route followed by "/print", so the print page sits one level below the list
// it returns to.
const QString kPrint = kList + QStringLiteral("/print");
// Where the page sends the user when it is opened without a document.
const QString kHome = QStringLiteral("/dashboard/home-page");

class PrintPageTest : public ::test::ScreenWindowClient {
protected:
    PrintPageTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    // A ledger entry and its member.
    void arrange() override
    {
        // The entry's id is kept for ledgerEntry(), whose transactionId must name a real record.
        const Json entry = firstRecord("MemberTransaction");
        transactionId = entry["_id"];
        // memberId may come back as a populated object or as a bare id; both forms yield the id
        // used in the lookup below.
        const Json memberId = entry["memberId"].is_object() ? entry["memberId"]["_id"] : entry["memberId"];
        // The member is read back so that both documents carry its real _id, and the ledger entry
        // also carries its name and full record.
        const auto reply = server.call(QStringLiteral("common/getAll"),
                                       {{"useModel", "MemberInfo"}, {"useWhere", {{"_id", memberId}}}}, token);
        ASSERT_EQ(reply.status, 200);
        member = reply.body["data"]["docs"].at(0);
    }

    // The profile document of the register/enquiry list's member rows.
    Json profile() const
    {
        // No useContact key, so the page must hide the WhatsApp action; useEmail is what the
        // e-mail dialog starts with.
        return {{"callBack", "/dashboard/register-enquiry?tab=0"},
                {"selectedId", member["_id"]},
                {"selectedType", "profile"},
                {"useEmail", "asha@mail.example"},
                {"nowBalance", 0}};
    }

    // A ledger entry's document, which returns to the member's ledger page.
    Json ledgerEntry() const
    {
        // parentCallback is what the back arrow passes on (its three keys, in this order),
        // callBack is the route it goes to, and useContact drives both the WhatsApp button and the
        // "+919100000000" confirmation text.
        return {{"parentCallback", {{"parentBase", kList.toStdString()}, {"parentTab", 0}, {"useProfileData", member}}},
                {"callBack", "/dashboard/register-enquiry/member-accounts"},
                {"selectedId", member["_id"]},
                {"selectedType", "transaction"},
                {"useEmail", ""},
                {"useContact", "919100000000"},
                {"useName", member["memberName"]},
                {"nowBalance", 1500},
                {"transactionId", transactionId}};
    }

    // The page once its first fetch has ended.
    PrintView *open(const Json &document)
    {
        router.toNamed(kPrint, printPageArguments(document));
        return shown();
    }

    PrintView *shown()
    {
        // The view and controller appear before the fetch ends, so all three conditions are
        // awaited; processEvents then lets queued view updates land before the caller reads the
        // page.
        EXPECT_EVENTUALLY(view() && controller() && !controller()->isLoading.get());
        QCoreApplication::processEvents();
        return view();
    }

    PrintView *view() const { return ::test::shownChild<PrintView>(window); }

    // Null until the page has registered its controller.
    PrintController *controller() const { return state::Registry::instance().find<PrintController>(); }

    // Each body is dumped as ordered JSON, so comparisons also check that keys keep the order in
    // which they were sent.
    std::vector<std::string> pdfBodies() const
    {
        std::vector<std::string> bodies;
        for (const auto &request : server.requestsTo(QStringLiteral("share/getPdf")))
            bodies.push_back(request.json().dump());
        return bodies;
    }

    Json member;
    Json transactionId;
    services::RecordingDocumentPrinter printer;
    services::ScriptedFilePickers pickers;
};

TEST_F(PrintPageTest, WithoutArgumentsThePageGoesHomeAndAsksForNothing)
{
    // Without arguments the page redirects home, and no PDF request may go out first.
    router.toNamed(kPrint);
    EXPECT_EVENTUALLY(router.currentRoute() == kHome);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/getPdf")).empty());
}

TEST_F(PrintPageTest, TheArgumentsGoUnchangedToTheServerAndItsDocumentIsPreviewed)
{
    for (const Json &document : {profile(), ledgerEntry()}) {
        SCOPED_TRACE(document["selectedType"].get<std::string>());
        // Cleared per document so pdfBodies() holds only the request made by this open.
        server.reset();
        PrintView *page = open(document);
        ASSERT_NE(page, nullptr);
        // The body must equal the document exactly, key order included.
        EXPECT_EQ(pdfBodies(), std::vector<std::string>({document.dump()}));
        EXPECT_FALSE(page->isShowingSkeleton());
        EXPECT_EVENTUALLY(page->preview()->isReady());
        EXPECT_GE(page->preview()->pageCount(), 1);
        // The pages are pictures; a screen reader hears what they are and how many.
        QWidget *drawing = page->preview()->findChild<QWidget *>();
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->accessibleName(), QStringLiteral("Preview of the document to print"));
        const int pages = page->preview()->pageCount();
        // Singular for one page, otherwise "N pages".
        EXPECT_EQ(drawing->accessibleDescription(),
                  pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages))
            << drawing->accessibleDescription().toStdString();
        // "%PDF-" is the standard PDF file header.
        EXPECT_EQ(controller()->generatePdf().left(5), QByteArray("%PDF-"));
        // The name follows selectedType: "profile.pdf" or "transaction.pdf".
        EXPECT_EQ(controller()->pdfName, QString::fromStdString(document["selectedType"].get<std::string>()) + ".pdf");
        // Only a document with a contact offers WhatsApp.
        const bool contact = document.contains("useContact");
        EXPECT_EQ(page->whatsAppButton()->isVisible(), contact);
        EXPECT_TRUE(page->emailButton()->isVisible());
        EXPECT_EQ(page->titleButton()->accessibleName(), QStringLiteral("Print & Share"));
        router.back();
        // Flushing deleteLater makes the departed page go away before the next open looks for a
        // shown PrintView.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrintPageTest, TheBackArrowReturnsToTheOpenerWithItsArguments)
{
    // The list is opened first so the back arrow has a real opener to return to.
    router.toNamed(kList);
    PrintView *page = open(profile());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(router.current().name, kList);
    // The query "?tab=0" in the profile's callBack becomes the argument tab with the string value
    // "0".
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", "0"}}));

    page = open(ledgerEntry());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(router.current().name, kList + QStringLiteral("/member-accounts"));
    const QVariantMap arguments = router.current().arguments;
    // The ledger document's parentCallback is passed back whole, its three keys in their original
    // order.
    EXPECT_EQ(arguments.keys(), QStringList({"parentBase", "parentTab", "useProfileData"}));
    EXPECT_EQ(arguments.value("parentBase").toString(), kList);
    EXPECT_EQ(arguments.value("parentTab"), QVariant(0));
    EXPECT_EQ(arguments.value("useProfileData").value<Json>(), member);
}

TEST_F(PrintPageTest, PrintAndSaveACopyHandOverTheFetchedDocument)
{
    PrintView *page = open(profile());
    ASSERT_NE(page, nullptr);
    // Captured once so the printer job and the saved file can both be compared byte for byte with
    // the fetched document.
    const QByteArray pdf = controller()->generatePdf();
    ASSERT_FALSE(pdf.isEmpty());

    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(printer.jobs().size() == 1u);
    EXPECT_EQ(printer.jobs()[0].pdf, pdf);
    // The print job is named after the controller's pdfName.
    EXPECT_EQ(printer.jobs()[0].documentName, QStringLiteral("profile.pdf"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copy.pdf"));
    // Queues one answer for the next save dialog.
    pickers.setNextFile(path);
    QTest::mouseClick(page->saveCopyButton(), Qt::LeftButton);
    // The banner marks the end of the save, so the file is read only after it appears.
    EXPECT_EVENTUALLY(!banners.banners.empty());
    ASSERT_EQ(pickers.asked().size(), 1u);
    EXPECT_EQ(pickers.asked()[0].suggestedName, QStringLiteral("profile.pdf"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("File Saved : ") + path);

    // No place chosen: nothing is written, nothing is said.
    banners.banners.clear();
    QTest::mouseClick(page->saveCopyButton(), Qt::LeftButton);
    // No path was queued this time; after the second ask, processEvents lets any follow-up run
    // before the banner list is checked.
    EXPECT_EVENTUALLY(pickers.asked().size() == 2u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(banners.banners.empty());

    // Without a printer the action is not offered.
    printer.setCanPrint(false);
    // A new page is opened so the printer's changed capability is seen when the page is built.
    router.back();
    page = open(profile());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->printButton()->isVisible());
}

TEST_F(PrintPageTest, WhatsAppGoesOutOnlyWhenConfirmedWithTheArgumentsAsTheyAre)
{
    PrintView *page = open(ledgerEntry());
    ASSERT_NE(page, nullptr);
    // The first confirmation is declined.
    dialogs.setNextAnswer(false);
    QTest::mouseClick(page->whatsAppButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(dialogs.asked().size() == 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Are you sure?"));
    EXPECT_EQ(dialogs.asked()[0].message, QStringLiteral("Send WhatsApp to +919100000000"));
    // The dialog's default choice is the non-sending one.
    EXPECT_TRUE(dialogs.asked()[0].safeDefault);
    // Lets the declined path finish before checking that nothing was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());

    dialogs.setNextAnswer(true);
    QTest::mouseClick(page->whatsAppButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("share/sendSms")).size() == 1u);
    // The message body is the ledger document exactly as it was given.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("share/sendSms")).json().dump(), ledgerEntry().dump());
    EXPECT_FALSE(controller()->isLoading.get()) << "the page stays usable";
}

TEST_F(PrintPageTest, AnEmailIsCheckedThenSentWithTheAddressAndKeepsTheDocument)
{
    PrintView *page = open(profile());
    ASSERT_NE(page, nullptr);
    // Taken before the e-mail so it can be shown to survive the send.
    const QByteArray pdf = controller()->generatePdf();
    // Clears the open's fetch so only requests made by the e-mail remain.
    server.reset();
    QTest::mouseClick(page->emailButton(), Qt::LeftButton);
    ASSERT_NE(page->emailDialog(), nullptr);
    QLineEdit *address = page->emailDialog()->addressField()->lineEdit();
    EXPECT_EQ(address->text(), QStringLiteral("asha@mail.example"));

    // Empty, no domain, and a space in place of "@" are each refused without closing the dialog.
    for (const char *refused : {"", "asha@", "asha mail.example"}) {
        SCOPED_TRACE(refused);
        address->setText(QString::fromLatin1(refused));
        QTest::mouseClick(page->emailDialog()->sendButton(), Qt::LeftButton);
        ASSERT_NE(page->emailDialog(), nullptr) << "the dialog stays open";
        EXPECT_EQ(page->emailDialog()->addressField()->errorText(),
                  QStringLiteral("This field requires a valid email address."));
    }
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/getPdf")).empty());

    address->setText(QStringLiteral("front.desk@mail.example"));
    QTest::mouseClick(page->emailDialog()->sendButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(page->emailDialog() == nullptr);
    // The e-mail goes through share/getPdf, so its loading state is awaited like any fetch.
    shown();
    Json expected = profile();
    // The e-mail request is the document with these two keys appended after it, in this order.
    expected["useThisEmail"] = "front.desk@mail.example";
    expected["sendEmail"] = true;
    EXPECT_EQ(pdfBodies(), std::vector<std::string>({expected.dump()}));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Email Sent"));
    EXPECT_EQ(controller()->generatePdf(), pdf);
    // The recorded outgoing mail shows the typed address, not the prefilled one, was used.
    const auto sent = server.messagesSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().value("to", ""), "front.desk@mail.example");
}

TEST_F(PrintPageTest, TheLoadingStateEndsInEveryCase)
{
    // A first fetch refused: the error shows, and the back road is there.
    server.failWith(QStringLiteral("share/getPdf"), 406, QStringLiteral("NotAcceptableError: No such member"), 1);
    PrintView *page = open(profile());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isShowingSkeleton());
    EXPECT_TRUE(page->backButton()->isVisible());
    // The error label holds text while the back arrow stays visible, so the user is never
    // stranded.
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("printError"))->text().isEmpty(), false);
    ASSERT_FALSE(banners.banners.empty());
    // The banner shows the server message with its "NotAcceptableError: " prefix removed.
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("No such member"));

    // Fetched again through the title, then a refused refetch keeps that document.
    QTest::mouseClick(page->titleButton(), Qt::LeftButton);
    shown();
    const QByteArray pdf = controller()->generatePdf();
    ASSERT_FALSE(pdf.isEmpty());
    server.failWith(QStringLiteral("share/getPdf"), 406, QStringLiteral("NotAcceptableError: Try later"), 1);
    QTest::mouseClick(page->titleButton(), Qt::LeftButton);
    shown();
    // A refused refetch leaves the document fetched before it in place.
    EXPECT_EQ(controller()->generatePdf(), pdf);
    EXPECT_FALSE(page->isShowingSkeleton());

    // A refused e-mail: loading ends, the document stays, nothing claims it was sent.
    banners.banners.clear();
    server.failWith(QStringLiteral("share/getPdf"), 406, QStringLiteral("NotAcceptableError: Mail is down"), 1);
    ::test::finish(controller()->serverEmail(QStringLiteral("a@mail.example")));
    EXPECT_FALSE(controller()->isLoading.get());
    EXPECT_EQ(controller()->generatePdf(), pdf);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Mail is down"));

    // A confirmed e-mail whose reply holds no document is still reported as sent.
    banners.banners.clear();
    // A 200 reply whose body has only a message: still reported as sent, and the earlier document
    // is kept.
    server.failWithBody(QStringLiteral("share/getPdf"), 200, R"({"message":"Mail Sent Successfully"})", 1);
    ::test::finish(controller()->serverEmail(QStringLiteral("a@mail.example")));
    EXPECT_FALSE(controller()->isLoading.get());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Email Sent"));
    EXPECT_EQ(controller()->generatePdf(), pdf);
}

TEST_F(PrintPageTest, TheLayoutIsSoundWithThePreviewAndTheError)
{
    ASSERT_NE(open(ledgerEntry()), nullptr);
    // Each layout check resizes the router's view to the window so the page fills the size being
    // tested.
    const auto followWindow = [this] { router.view()->resize(window.size()); };
    ::test::expectLayoutSound(&window, followWindow);
    router.back();
    // The second check covers the page in its error state.
    server.failWith(QStringLiteral("share/getPdf"), 406, QStringLiteral("NotAcceptableError: No such member"), 1);
    ASSERT_NE(open(profile()), nullptr);
    ::test::expectLayoutSound(&window, followWindow);
}

}  // namespace

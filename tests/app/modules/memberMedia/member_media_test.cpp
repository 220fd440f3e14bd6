/*
 * Tests the member media page from its list request to its form. The fixture opens the page for a
 * demo member and seeds or reads MemberMedia records straight through the test server. It then
 * compares what the page sent, showed and saved against those stored records. SetUp writes a
 * picture into a temporary folder, and the scripted picker hands that picture to the form's upload
 * button. Insert bodies are checked against the controller's last list request (fetchTab1) with
 * useData added, and list reads against a body rebuilt by listBody.
 */
#include "app/dataModels/member_media.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMedia/controllers/member_media_controller.h"
#include "app/modules/memberMedia/views/member_media_rows.h"
#include "app/modules/memberMedia/views/member_media_view.h"
#include "platform/forms/date_field.h"
#include "platform/services/pickers.h"
#include "platform/services/timers.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/zoom_dialog.h"
#include "support/ctest_labels.h"
#include "support/member_page_fixture.h"
#include "support/picture_file.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace ferrowin;

namespace {

using memberMedia::MemberMediaController;
using memberMedia::MemberMediaTab1Display;
using memberMedia::MemberMediaView;

// Fixture for the media page, built on the shared member page fixture for this view and
// controller.
class MemberMediaTest : public ::test::MemberPageTest<MemberMediaView, MemberMediaController> {
protected:
    void SetUp() override
    {
        MemberPageTest::SetUp();
        // writePicture must return a non-empty path, or every test stops here; the new-entry test
        // later picks this scan.png.
        ASSERT_FALSE(::test::writePicture(folder, QStringLiteral("scan.png")).isEmpty());
    }

    // Tests compare router.current().name with this route after a save to see that the list
    // reopened.
    QString pageRoute() const override { return kList + QStringLiteral("/member-media"); }

    // A demo member with stored media.
    MemberInfo memberWithMedia() const
    {
        // Asks for one live record (status 1, limit 1) and returns its member; at(0) throws if the
        // demo data holds no live media.
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberMedia"}, {"useWhere", {{"status", 1}}}, {"useLimit", 1}}, token);
        return memberWithId(reply.body["data"]["docs"].at(0)["memberId"].get<std::string>());
    }

    Json storedEntries(const MemberInfo &member) const
    {
        // Newest mediaDate first, and within one date the newest createdAt first; this is the
        // order the page is expected to show.
        return recordsOf("MemberMedia", member, {{"mediaDate", -1}, {"createdAt", -1}});
    }

    // The exact getAll body the page should send. Tests compare dump() strings, so every key and
    // value here must match the request. page defaults to 1, and the paging test asks for 2.
    Json listBody(const MemberInfo &member, int page = 1) const
    {
        return {{"useModel", "MemberMedia"},
                {"useSort", {{"mediaDate", -1}, {"createdAt", -1}}},
                {"useMessage", (member.memberName() + QStringLiteral("'s Media")).toStdString()},
                {"useWhere", {{"$and", Json::array({{{"memberId", member.id().toStdString()}}, {{"status", 1}}})}}},
                {"useLimit", 20},
                {"usePage", page}};
    }

    void addEntry(const MemberInfo &member, const std::string &date, const std::string &remarks)
    {
        // Seeds a record with the image name seed.png. The ASSERT inside means callers wrap this
        // in ASSERT_NO_FATAL_FAILURE to stop on a failed insert.
        ASSERT_EQ(server
                      .call(QStringLiteral("common/insertOne"),
                            {{"useModel", "MemberMedia"},
                             {"useData",
                              {{"profileImage", "seed.png"},
                               {"memberId", member.id().toStdString()},
                               {"mediaDate", date},
                               {"remarks", remarks}}}},
                            token)
                      .status,
                  200);
    }

    QStringList shownRemarks() const
    {
        QStringList remarks;
        // Reads the controller's loaded records in shown order; the static_cast relies on each
        // record being a MemberMedia.
        for (const auto &record : pageController()->tab1Data.get())
            remarks.append(static_cast<const models::member_media::MemberMedia &>(*record).remarks());
        return remarks;
    }

    void expectRequiredAndNothingSent()
    {
        // Banners and the request log are cleared first, so the banner and the empty request lists
        // below come from this save alone.
        banners.banners.clear();
        server.reset();
        save();
        // Waits until a banner is up and submitting has ended before checking that neither insert
        // nor update was sent.
        EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
        EXPECT_EQ(banners.banners.back().message, QStringLiteral("Media File is Required"));
        EXPECT_EQ(banners.banners.back().type, BannerType::Error);
        EXPECT_EQ(router.current().name, kFormPage) << "the form stays";
        EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
        EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
    }

    // Holds scan.png for the picker; the directory goes away with the fixture.
    QTemporaryDir folder;
    // Scripted picker; setNextFile decides which file the upload button receives.
    services::ScriptedFilePickers pickers;
};

// Gives this test the timezone label, as its row date text depends on how dates are handled.
FERROWIN_TEST_LABEL(MemberMediaTest, TheListAsksForTheMembersLiveEntriesByDateThenCreationAndZoomsOnATap, timezone);

TEST_F(MemberMediaTest, TheListAsksForTheMembersLiveEntriesByDateThenCreationAndZoomsOnATap)
{
    const MemberInfo member = memberWithMedia();
    // Two of one day: the later made comes first.
    ASSERT_NO_FATAL_FAILURE(addEntry(member, "2024-03-05", "first of the day"));
    // Moves the server clock 5 seconds, so the second entry of 2024-03-05 gets a later createdAt
    // and must sort before the first.
    server.advanceClock(std::chrono::seconds(5));
    ASSERT_NO_FATAL_FAILURE(addEntry(member, "2024-03-05", "second of the day"));
    ASSERT_NO_FATAL_FAILURE(addEntry(member, "2030-01-01", "latest"));
    const Json stored = storedEntries(member);
    MemberMediaView *view = openPage(member);
    ASSERT_NE(view, nullptr);

    const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
    // Opening the page must cost exactly one list read.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].json().dump(), listBody(member).dump());
    EXPECT_EQ(view->title()->text(), member.memberName() + QStringLiteral("'s Media"));
    QStringList expected;
    for (const Json &entry : stored)
        expected.append(QString::fromStdString(entry["remarks"].get<std::string>()));
    EXPECT_EQ(shownRemarks(), expected);
    ASSERT_GE(expected.size(), 3);
    EXPECT_EQ(expected.at(0), QStringLiteral("latest"));
    EXPECT_LT(expected.indexOf(QStringLiteral("second of the day")),
              expected.indexOf(QStringLiteral("first of the day")));

    // Row 0 is the 2030-01-01 entry; its title shows as 01-Jan-2030.
    auto *shown = qobject_cast<MemberMediaTab1Display *>(row(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->text(), QStringLiteral("01-Jan-2030"));
    EXPECT_EQ(shown->findChild<ui::FitTextLabel *>(QStringLiteral("rowRemarks"))->text(), QStringLiteral("latest"));
    // The image address is built from the documents folder and the stored name, and the thumbnail
    // points at the same address.
    EXPECT_EQ(shown->imageAddress(), prepareMediaPath(QStringLiteral("documents"), QStringLiteral("seed.png")));
    EXPECT_EQ(shown->findChild<MyThumbnail *>()->address(), shown->imageAddress());

    // A click in the row's centre opens a ScaleUpDialog whose content is a ZoomDoubleTapImage;
    // settle lets the dialog appear.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(shown->width() / 2, shown->height() / 2));
    settle();
    auto *dialog = router.view()->window()->findChild<ui::ScaleUpDialog *>();
    ASSERT_NE(dialog, nullptr);
    auto *zoomed = qobject_cast<ZoomDoubleTapImage *>(dialog->content());
    ASSERT_NE(zoomed, nullptr) << "the zoomable image";
    // The dialog is closed and scheduled for deletion so it does not stay on the window.
    dialog->close();
    dialog->deleteLater();
}

TEST_F(MemberMediaTest, ANewEntryNeedsItsImageThenIsUploadedAndSavedKeyByKey)
{
    const MemberInfo member = memberWithMedia();
    MemberMediaView *view = openPage(member);
    ASSERT_NE(view, nullptr);
    // Copy of the last list request; the insert is expected to carry its keys plus useData.
    const Json lastList = pageController()->fetchTab1;

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New ") + member.memberName() + QStringLiteral("'s Media"));
    // The date field starts at today's date as given by Timers.
    EXPECT_EQ(field<forms::DateField>("mediaDate")->value().toDate(), services::Timers::now().date());
    field<forms::MultiLineTextField>("remarks")->setValue(QStringLiteral("Aadhaar card\nfront"));
    // Saving with remarks but no image must be refused, and the remarks stay in the form.
    ASSERT_NO_FATAL_FAILURE(expectRequiredAndNothingSent());
    EXPECT_EQ(field<forms::MultiLineTextField>("remarks")->value().toString(), QStringLiteral("Aadhaar card\nfront"))
        << "the form keeps its values";

    server.reset();
    // The picker returns scan.png. The wait ends once the controller holds a stored name and the
    // upload flag is off.
    pickers.setNextFile(folder.filePath(QStringLiteral("scan.png")));
    QTest::mouseClick(form()->findChild<QPushButton *>(QStringLiteral("uploadImageButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(!pageController()->firstImageName.isEmpty() && !pageController()->isFileUploading.get());
    const auto uploads = server.requestsTo(QStringLiteral("common/media/documents"));
    // Exactly one upload, sent to the documents endpoint.
    ASSERT_EQ(uploads.size(), 1u) << "into the documents folder";
    const QString stored = pageController()->firstImageName;
    // The stored name is checked only for its .png ending.
    EXPECT_TRUE(stored.endsWith(QStringLiteral(".png"))) << stored.toStdString();

    field<forms::DateField>("mediaDate")->setValue(QDate(2024, 3, 5));
    // Cleared so the success banner checked below comes from this save.
    banners.banners.clear();
    save();
    waitForPage();
    const auto inserts = server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].method, "POST");
    Json expected = lastList;
    expected["useData"] = {{"profileImage", stored.toStdString()},
                           {"memberId", member.id().toStdString()},
                           {"mediaDate", "2024-03-05"},
                           {"remarks", "Aadhaar card\nfront"}};
    // Compared with expectSameKeys, while the edit test compares dump text.
    expectSameKeys(inserts[0].json(), expected);
    EXPECT_EQ(router.current().name, pageRoute()) << "the page opened afresh";
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    EXPECT_TRUE(shownRemarks().contains(QStringLiteral("Aadhaar card\nfront")));
}

TEST_F(MemberMediaTest, AnEditIsSavedOverTheEntryKeyByKey)
{
    const MemberInfo member = memberWithMedia();
    ASSERT_NE(openPage(member), nullptr);
    const Json lastList = pageController()->fetchTab1;
    // Row 0's record is read before the edit; the update must carry its id and its existing image.
    const auto &entry = static_cast<const models::member_media::MemberMedia &>(*pageController()->tab1Data.get().at(0));
    const std::string id = entry.id().toStdString();
    const std::string image = entry.profileImage().toStdString();
    server.reset();

    // The row's trailing icon opens the edit form for that entry.
    QTest::mouseClick(row(0)->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    field<forms::DateField>("mediaDate")->setValue(QDate(2024, 2, 29));
    field<forms::MultiLineTextField>("remarks")->setValue(QStringLiteral("Renewed ID"));
    save();
    waitForPage();

    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
    const auto updates = server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "PUT");
    Json expected = lastList;
    expected["useData"] = {{"profileImage", image},
                           {"memberId", member.id().toStdString()},
                           {"mediaDate", "2024-02-29"},
                           {"remarks", "Renewed ID"}};
    // useUpdateWhere holds the entry id, and the request goes out as PUT.
    expected["useUpdateWhere"] = id;
    EXPECT_EQ(updates[0].json().dump(), expected.dump());
    EXPECT_TRUE(shownRemarks().contains(QStringLiteral("Renewed ID")));
}

TEST_F(MemberMediaTest, AnEditWhoseImageIsRemovedSendsNothing)
{
    const MemberInfo member = memberWithMedia();
    ASSERT_NE(openPage(member), nullptr);
    QWidget *shown = row(0);
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    // An edit form starts with the stored image selected.
    EXPECT_TRUE(pageController()->isFileSelected.get());
    EXPECT_FALSE(pageController()->firstImageName.isEmpty());
    // Removing the image brings back the upload button; after that, a save must be refused as for
    // a new entry.
    QTest::mouseClick(form()->findChild<QToolButton *>(QStringLiteral("removeImageButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(form()->findChild<QPushButton *>(QStringLiteral("uploadImageButton")));
    ASSERT_NO_FATAL_FAILURE(expectRequiredAndNothingSent());
}

TEST_F(MemberMediaTest, EntriesComeTwentyToAPage)
{
    const MemberInfo member = memberWithMedia();
    // Seeds 22 entries dated 2024-01-01 to 2024-01-22; n < 9 pads the day, so n = 8 gives "09" and
    // n = 9 gives "10".
    for (int n = 0; n < 22; ++n)
        ASSERT_NO_FATAL_FAILURE(addEntry(member, "2024-01-" + std::string(n < 9 ? "0" : "") + std::to_string(n + 1),
                                         "page entry " + std::to_string(n)));
    const Json stored = storedEntries(member);
    // The member may already hold entries; 21 to 40 stored records means exactly two pages of 20.
    ASSERT_GT(stored.size(), 20u);
    ASSERT_LE(stored.size(), 40u);
    ASSERT_NE(openPage(member), nullptr);
    EXPECT_EQ(pageController()->tab1Data.get().size(), 20);
    server.reset();
    ui::VirtualList *list = page()->listArea()->list();
    // Scrolling to the bottom loads the next page. The wait ends when every stored entry is loaded
    // and loading has stopped.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_EVENTUALLY(pageController()->tab1Data.get().size() == qsizetype(stored.size())
                      && !pageController()->isLoadingTab1.get());
    const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(reads.size(), 1u);
    // The one new read asks for usePage 2 with the same filter and sort.
    EXPECT_EQ(reads[0].json().dump(), listBody(member, 2).dump());
    QStringList expected;
    for (const Json &entry : stored)
        expected.append(QString::fromStdString(entry["remarks"].get<std::string>()));
    EXPECT_EQ(shownRemarks(), expected);
}

TEST_F(MemberMediaTest, TheLayoutIsSoundOnTheListAndOnTheForm)
{
    ASSERT_NE(openPage(memberWithMedia()), nullptr);
    // The layout is checked once on the list and again on the new-entry form.
    expectPageLayoutSound();
    QTest::mouseClick(page()->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    expectPageLayoutSound();
}

}  // namespace

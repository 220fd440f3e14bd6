/*
 * Checks how myMaterialBanner turns a message into a banner, from a plain text with a banner type,
 * from a map with a type text, or from a parsed server reply. Each call is given no presenter: in
 * the fixture tests the banners land in the recording presenter, and in the last test in a toast
 * presenter built over a window. The tests check which type each type text picks, that banners
 * still show while signed out, that replies without a message show nothing, and that toast text is
 * shown as plain text.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/widgets/banners.h"
#include "platform/services/timers.h"
#include "platform/ui/toast.h"

#include "support/program_screens.h"
#include "support/recorders.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using ferrowin::BannerType;
using ferrowin::GlobalController;
using ferrowin::myMaterialBanner;

namespace {

// Each test gets a fresh global controller built from the program's menu tree, and a recorder that
// collects every banner shown while it lives.
class BannerTest : public ::testing::Test {
protected:
    GlobalController global{::test::programScreens().menuTree()};
    test::RecordingBannerPresenter presenter;
};

}  // namespace

TEST_F(BannerTest, MessageTypeNamesTheToastTypeAndAnyOtherTextIsSuccess)
{
    const struct {
        const char *msgType;
        BannerType shown;
    } cases[] = {
        {"success", BannerType::Success}, {"error", BannerType::Error},    {"warning", BannerType::Warning},
        {"info", BannerType::Info},       {"danger", BannerType::Success}, {"Error", BannerType::Success},
        {"", BannerType::Success},
    };
    for (const auto &c : cases) {
        // Clearing first means each case must add exactly one banner of its own.
        presenter.banners.clear();
        // Only the exact lowercase type names pick their type, so "danger", the capitalised
        // "Error" and the empty text all fall back to Success.
        myMaterialBanner(QVariantMap{{"message", "Saved"}}, QString::fromLatin1(c.msgType));
        ASSERT_EQ(presenter.banners.size(), 1u) << c.msgType;
        EXPECT_EQ(presenter.banners[0].type, c.shown) << c.msgType;
        EXPECT_EQ(presenter.banners[0].message, "Saved");
    }
    // With the type left out the banner is Success; back() is read because the list still holds
    // the last case's banner.
    myMaterialBanner(QVariantMap{{"message", "Default"}});
    EXPECT_EQ(presenter.banners.back().type, BannerType::Success);
}

// The screens used while signed out (sign-in, sign-up, recovery) speak; what an ended
// sign-in's requests meet is kept quiet by the failure road, request by request.
TEST_F(BannerTest, ShownWhileSignedOutToo)
{
    global.isLoggedOut = true;
    myMaterialBanner(QStringLiteral("Incorrect Code"), BannerType::Error);
    myMaterialBanner(QVariantMap{{"message", "OTP Send on WhatsApp"}}, QStringLiteral("success"));
    ASSERT_EQ(presenter.banners.size(), 2u);
    EXPECT_EQ(presenter.banners[0].message, "Incorrect Code");
    EXPECT_EQ(presenter.banners[1].message, "OTP Send on WhatsApp");
}

TEST_F(BannerTest, ShowsTheMessageOfAServerReplyAsItCame)
{
    // Of these three calls only the first shows a banner: a reply or map without a "message" shows
    // nothing, even when the type asks for an error.
    myMaterialBanner(*ferrowin::JsonReply::parse(R"({"data": {}, "message": "Member Saved"})"));
    myMaterialBanner(*ferrowin::JsonReply::parse(R"({"data": {}})"), QStringLiteral("error"));
    myMaterialBanner(QVariantMap{{"data", 1}});
    ASSERT_EQ(presenter.banners.size(), 1u);
    EXPECT_EQ(presenter.banners[0].message, "Member Saved");
    EXPECT_EQ(presenter.banners[0].type, BannerType::Success);
}

TEST(ToastBannerPresenter, ShowsBannersAsPlainTextToastsOverItsWindow)
{
    ferrowin::services::VirtualClock clock;
    GlobalController global{::test::programScreens().menuTree()};
    QWidget window;
    window.resize(800, 600);
    window.show();
    new ferrowin::ToastBannerPresenter(&window);

    // The markup stays in the toast text as given, and the message label's plain text format shows
    // the tags literally instead of as italics.
    myMaterialBanner(QStringLiteral("<i>Limited Access!</i>"), BannerType::Warning);

    auto *overlay = window.findChild<ferrowin::ui::ToastOverlay *>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->toasts().size(), 1);
    EXPECT_EQ(overlay->toasts()[0]->type(), ferrowin::ui::ToastType::Warning);
    EXPECT_EQ(overlay->toasts()[0]->text(), "<i>Limited Access!</i>");
    EXPECT_EQ(overlay->findChild<QLabel *>(QStringLiteral("toastMessage"))->textFormat(), Qt::PlainText);
}

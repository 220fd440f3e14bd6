#include "app/dataModels/member_info.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/widgets/banners.h"
#include "platform/services/input_bounds.h"
#include "platform/state/async.h"
#include "support/signed_in_client.h"

#include <QTest>

using namespace ferrowin;
using Json = nlohmann::ordered_json;

namespace {

// Every page of a collection, as the forms that offer a whole collection read it, from a
// server that misbehaves.
class EveryPageTest : public ::test::SignedInClient {
protected:
    // One member as the demo club holds it: a row every page of these tests repeats.
    Json aMember() const
    {
        const auto reply = server.call(
            "common/getAll", {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", 1}}, token);
        return reply.body["data"]["docs"][0];
    }

    // Reads every page of members, `perPage` to a page; waits for the end with a generous
    // limit, so that a read that never ends fails the test instead of hanging it.
    // What the read fills is shared with it, as a read that never ends outlives this call.
    std::optional<RecordList> everyMember(int perPage)
    {
        struct Read {
            bool done = false;
            std::optional<RecordList> records;
        };
        auto read = std::make_shared<Read>();
        const Json body = {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", perPage}};
        async::spawn([](QCoro::Task<std::optional<RecordList>> pages, std::shared_ptr<Read> read) -> QCoro::Task<> {
            read->records = co_await std::move(pages);
            read->done = true;
        }(fetchEveryPage(listDecoder(models::member_info::memberInfoFromJson), body), read));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(read->done, 240000); }();
        EXPECT_TRUE(read->done) << "the pages were followed without end";
        return read->records;
    }
};

// A server whose every page says another follows is followed only so far: the pages read
// by then are given, and the user is told the list is not whole.
TEST_F(EveryPageTest, PagesWithoutEndAreFollowedToTheBoundAndSaySo)
{
    server.manyRows(QStringLiteral("common/getAll"), aMember(), 1, true);
    const std::optional<RecordList> records = everyMember(1);
    server.reset();
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), bounds::kMaxListPages);
    EXPECT_EQ(banners.banners.size(), 1u);
    if (!banners.banners.empty()) {
        EXPECT_EQ(banners.banners.back().type, BannerType::Warning);
        EXPECT_EQ(banners.banners.back().message, kListCutShort);
    }
}

// A page that holds more rows than were asked for does not read: nothing is given, no
// other page is asked for, and the user is told the list could not be read.
TEST_F(EveryPageTest, APageLargerThanAskedForIsAListThatDoesNotRead)
{
    const Json member = aMember();
    server.reset();
    server.manyRows(QStringLiteral("common/getAll"), member, 100000, true);
    const std::optional<RecordList> records = everyMember(30);
    ASSERT_FALSE(records.has_value());
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).size(), 1u);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_EQ(banners.banners.back().message, PageDataHelper::kUnreadablePage);
}

}  // namespace

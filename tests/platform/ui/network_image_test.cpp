#include "platform/services/input_bounds.h"
#include "platform/ui/network_image.h"
#include "support/standin_harness.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace ferrowin;

namespace {

// A picture in a text format (a 2 by 2 bitmap) that the image reader takes with any
// number of spaces after it.
const QByteArray kBitmap = QByteArrayLiteral("P1\n2 2\n0 1\n1 0\n");

class NetworkImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }

    QUrl picture() const { return QUrl(server.baseUrl() + QStringLiteral("/ferrowin/_media/club/profile/a.pbm")); }

    // The fetched image; fails the test when the fetch does not end (generous limit). What
    // the fetch fills is shared with it, as a fetch that never ends outlives this call.
    QImage fetched()
    {
        struct Fetch {
            bool done = false;
            QImage image;
        };
        auto fetch = std::make_shared<Fetch>();
        waiters.push_back([](QCoro::Task<QImage> task, std::shared_ptr<Fetch> fetch) -> QCoro::Task<> {
            fetch->image = co_await std::move(task);
            fetch->done = true;
        }(ui::fetchImage(picture(), ui::ImageCaching::Fresh), fetch));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(fetch->done, 60000); }();
        EXPECT_TRUE(fetch->done) << "the image never came nor was given up";
        return fetch->image;
    }

    std::vector<QCoro::Task<>> waiters;

    ::ferrowin::test::StandinServer server;
};

// The fault's picture reads when it is small: what the other cases refuse is its size or its time.
TEST_F(NetworkImageTest, APictureIsGivenUpWhenTooLargeOrTooSlow)
{
    struct ImageCase {
        const char *what;
        std::function<void(::ferrowin::test::StandinServer &)> fault;
        bool shown;
    };
    const ImageCase cases[] = {
        {"small", [](auto &s) { s.oversized(QStringLiteral("/ferrowin/_media"), 4096, true, 0, kBitmap); }, true},
        {"announced too large",
         [](auto &s) { s.oversized(QStringLiteral("/ferrowin/_media"), bounds::kMaxImageBytes + 1, true, 0, kBitmap); },
         false},
        {"growing too large",
         [](auto &s) {
             s.oversized(QStringLiteral("/ferrowin/_media"), 4 * bounds::kMaxImageBytes, false, 0, kBitmap);
         },
         false},
        {"trickling past the deadline", [](auto &s) { s.trickle(QStringLiteral("/ferrowin/_media"), 50); }, false},
    };
    qputenv("FERROWIN_REQUEST_DEADLINE_MS", "2000");
    for (const ImageCase &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        c.fault(server);
        const QImage image = fetched();
        EXPECT_EQ(!image.isNull(), c.shown);
        if (c.shown)
            EXPECT_EQ(image.size(), QSize(2, 2));
    }
    qunsetenv("FERROWIN_REQUEST_DEADLINE_MS");
    server.reset();
}

}  // namespace

/*
 * Tests UrlHelper: webAddress builds an address from an origin, path segments and query items,
 * while launchInBrowser and makePhoneCall pass addresses to the platform launcher.
 * RecordingUrlLauncher records each address it opens and can be told to report failure for the
 * next one. launchFailure turns a thrown LaunchError into its message. Addresses are compared in
 * fully encoded form, so each percent escape is checked exactly.
 */
#include "app/lockedFiles/export/url_helper.h"
#include "platform/services/launcher.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include "support/recorders.h"
#include "support/wait.h"

using namespace ferrowin;
using ferrowin::services::RecordingUrlLauncher;

namespace {

QString encoded(const QUrl &address)
{
    // FullyEncoded shows every percent escape, so an escaped "/" cannot pass for a real one.
    return address.toString(QUrl::FullyEncoded);
}

// Runs a launch to its end; the text of its LaunchError, none when it succeeded.
std::optional<QString> launchFailure(const QUrl &address)
{
    std::optional<QString> failure;
    bool done = false;
    // The coroutine catches LaunchError itself and sets done on both the success and the failure
    // path.
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await UrlHelper::launchInBrowser(address);
        } catch (const LaunchError &error) {
            failure = QString::fromUtf8(error.what());
        }
        done = true;
    };
    // The task is started but not awaited. qWaitFor spins the event loop until done is set or the
    // wait times out.
    run();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, ::test::kEventWaitMs));
    return failure;
}

TEST(WebAddress, KeepsHostileTextInsideItsOwnSegmentOrValue)
{
    const QUrl origin(QStringLiteral("https://wa.example.com"));
    // Each hostile character stays percent-encoded inside its own segment: "/" becomes %2F, "?"
    // %3F, "#" %23, "@" %40, ":" %3A and "%" %25. So "%2F" becomes "%252F", not a slash. In the
    // query, &, =, +, CR, LF and # are escaped and a space becomes %20.
    const struct {
        QStringList segments;
        UrlHelper::QueryItems query;
        const char *expected;
    } cases[] = {
        {{QStringLiteral("919876543210")}, {}, "https://wa.example.com/919876543210"},
        {{QStringLiteral("../../admin")}, {}, "https://wa.example.com/..%2F..%2Fadmin"},
        {{QStringLiteral("a?b#c")}, {}, "https://wa.example.com/a%3Fb%23c"},
        {{QStringLiteral("@evil.example:80")}, {}, "https://wa.example.com/%40evil.example%3A80"},
        {{QStringLiteral("100% off"), QStringLiteral("%2F")}, {}, "https://wa.example.com/100%25%20off/%252F"},
        {{QStringLiteral("win"), QStringLiteral("ferrowin.zip")}, {}, "https://wa.example.com/win/ferrowin.zip"},
        {{QStringLiteral("send")},
         {{QStringLiteral("text"), QStringLiteral("Dues & fees=100+tax\r\n#1")}},
         "https://wa.example.com/send?text=Dues%20%26%20fees%3D100%2Btax%0D%0A%231"},
    };
    for (const auto &c : cases) {
        const QUrl address = UrlHelper::webAddress(origin, c.segments, c.query);
        EXPECT_EQ(encoded(address), QString::fromLatin1(c.expected)) << c.expected;
        // The host never changes, whatever the segments hold.
        EXPECT_EQ(address.host(), QStringLiteral("wa.example.com"));
    }
}

TEST(WebAddress, ASegmentThatStepsAlongThePathGivesNoAddress)
{
    const QUrl origin(QStringLiteral("https://wa.example.com"));
    // A "." or ".." segment makes webAddress return an invalid QUrl.
    for (const char *step : {".", ".."})
        EXPECT_FALSE(UrlHelper::webAddress(origin, {QStringLiteral("a"), QString::fromLatin1(step)}).isValid()) << step;
    // Launching that invalid address fails instead of opening anything.
    EXPECT_TRUE(launchFailure(UrlHelper::webAddress(origin, {QStringLiteral("..")})).has_value());
}

TEST(WebAddress, KeepsTheOriginsPortAndPath)
{
    // The origin's port and path, including its trailing slash, are kept, and the segments follow
    // "updates/".
    const QUrl address = UrlHelper::webAddress(QUrl(QStringLiteral("http://127.0.0.1:8710/updates/")),
                                               {QStringLiteral("win"), QStringLiteral("ferrowin.zip")});
    EXPECT_EQ(encoded(address), QStringLiteral("http://127.0.0.1:8710/updates/win/ferrowin.zip"));
}

TEST(LaunchInBrowser, OpensOnlyWebAddressesAndFailsWithTheAddress)
{
    RecordingUrlLauncher launcher;
    EXPECT_EQ(launchFailure(QUrl(QStringLiteral("https://example.org/a?b=c"))), std::nullopt);
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0], QUrl(QStringLiteral("https://example.org/a?b=c")));

    // Other schemes, an https address with no host and text that is not an address are all
    // refused.
    for (const char *refused : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,<b>x</b>", "tel:+15550100",
                                "ftp://example.org/x", "https:///nohost", "not an address"}) {
        const QUrl address(QString::fromLatin1(refused));
        // The failure message is "Could not launch " followed by the address's toString form.
        EXPECT_EQ(launchFailure(address), QStringLiteral("Could not launch ") + address.toString()) << refused;
    }
    // None of the refused addresses reached the launcher.
    EXPECT_EQ(launcher.opened().size(), 1u);

    // A launcher that reports failure produces the same message as a refused address.
    launcher.setNextResult(false);
    EXPECT_EQ(launchFailure(QUrl(QStringLiteral("http://example.org"))),
              QStringLiteral("Could not launch http://example.org"));
}

TEST(MakePhoneCall, DialsOnlyDigitsWithALeadingPlus)
{
    RecordingUrlLauncher launcher;
    // Only an optional single leading "+" followed by ASCII digits is dialled. Spaces, hyphens,
    // separators, a "tel:" prefix, Arabic-Indic digits, newlines, an empty string and a lone "+"
    // are refused.
    const struct {
        const char *number;
        bool dialled;
    } cases[] = {
        {"+919876543210", true},
        {"9876543210", true},
        {"+91 98765 43210", false},
        {"", false},
        {"+", false},
        {"++91", false},
        {"91+2", false},
        {"123;ext=9", false},
        {"tel:123", false},
        {"123?call=1", false},
        {"12#34", false},
        {"١٢٣", false},
        {"123\n456", false},
        {"+1-555-0100", false},
    };
    for (const auto &c : cases) {
        const std::size_t before = launcher.opened().size();
        QCoro::waitFor(UrlHelper::makePhoneCall(QString::fromUtf8(c.number)));
        // A refused number never reaches the launcher; an accepted one reaches it exactly once.
        ASSERT_EQ(launcher.opened().size(), before + (c.dialled ? 1 : 0)) << c.number;
        if (c.dialled)
            EXPECT_EQ(encoded(launcher.opened().back()), QStringLiteral("tel:") + QString::fromUtf8(c.number));
    }
    // A number the handler refuses does nothing visible either: no banner, and nothing is
    // launched in its place.
    ::test::RecordingBannerPresenter banners;
    const std::size_t before = launcher.opened().size();
    launcher.setNextResult(false);
    // A refusal from the handler does not throw out of makePhoneCall.
    EXPECT_NO_THROW(QCoro::waitFor(UrlHelper::makePhoneCall(QStringLiteral("+15550100"))));
    EXPECT_TRUE(banners.banners.empty());
    ASSERT_EQ(launcher.opened().size(), before + 1) << "the handler is asked once, and refuses";
    EXPECT_EQ(encoded(launcher.opened().back()), QStringLiteral("tel:+15550100"));
}

}  // namespace

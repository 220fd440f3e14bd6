/*
 * Tests BottomSheet, an overlay opened over a window: it tracks the window's geometry, is found
 * through containing and topmost, closes in three ways, and takes a style from a property set
 * before it shows. Each test opens a sheet on the fixture's shown 800x600 window. It then deletes
 * the sheet or flushes deferred deletes, so topmost is null by the end.
 */
#include "platform/ui/bottom_sheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using ferrowin::ui::BottomSheet;

namespace {

class BottomSheetTest : public ::testing::Test {
protected:
    // The host window that every sheet in a test covers; a fresh one is made for each test.
    QWidget window;

    void SetUp() override
    {
        window.resize(800, 600);
        // Shown so the sheet opened over it is shown too, which the visibility checks rely on.
        window.show();
    }

    BottomSheet *openSheet()
    {
        // The label is passed to open with no parent; tests reach it again only through
        // sheet->content().
        auto *content = new QLabel(QStringLiteral("Upload Media"));
        // A minimum height gives the content a real height, so its bottom edge can be compared
        // with the window's.
        content->setMinimumHeight(120);
        return BottomSheet::open(&window, content);
    }
};

TEST_F(BottomSheetTest, RisesFromTheBottomEdgeOverTheWholeWindow)
{
    BottomSheet *sheet = openSheet();
    EXPECT_EQ(sheet->geometry(), window.rect());
    const QWidget *content = sheet->content();
    // Maps the content's bottom-left corner into window coordinates; its y must equal the window
    // height, 600 here, so the content sits flush on the bottom edge.
    EXPECT_EQ(content->mapTo(&window, QPoint(0, content->height())).y(), window.height());
    EXPECT_EQ(BottomSheet::containing(content), sheet);
    EXPECT_EQ(BottomSheet::topmost(), sheet);

    // Resizing the host must resize the sheet with it, to 500x400 here.
    window.resize(500, 400);
    EXPECT_EQ(sheet->geometry(), window.rect());
    // Deleting a sheet directly must also take it out of topmost.
    delete sheet;
    EXPECT_EQ(BottomSheet::topmost(), nullptr);
}

TEST_F(BottomSheetTest, ClosesOnThePageAroundItOnEscapeAndFromItsContent)
{
    // Three ways to close: a click at (10,10) on the sheet near its top-left corner, away from the
    // content at the bottom; Escape; and dismiss reached from the content through containing.
    const std::function<void(BottomSheet *)> closers[] = {
        [](BottomSheet *sheet) { QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10)); },
        [](BottomSheet *sheet) { QTest::keyClick(sheet, Qt::Key_Escape); },
        [](BottomSheet *sheet) { BottomSheet::containing(sheet->content())->dismiss(); },
    };
    for (const auto &close : closers) {
        BottomSheet *sheet = openSheet();
        QSignalSpy dismissed(sheet, &BottomSheet::dismissed);
        // A press on the sheet itself keeps it open.
        QTest::mouseClick(sheet->content(), Qt::LeftButton);
        EXPECT_EQ(dismissed.count(), 0);
        close(sheet);
        EXPECT_EQ(dismissed.count(), 1);
        // Dismissal hides the sheet at once, before any deferred deletion runs.
        EXPECT_FALSE(sheet->isVisible());
        // Runs any deleteLater left by dismissal, so no sheet from this round remains when the
        // next opens or when topmost is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(BottomSheet::topmost(), nullptr);
}

// A style-sheet role given to the sheet reaches the content it holds, which is styled
// once, when the sheet is first shown.
TEST_F(BottomSheetTest, APropertyPreparedBeforeItShowsStylesItsContent)
{
    // The selector writes the namespaced class name with -- for ::, as Qt style sheets need, and
    // matches QLabels inside a sheet whose tone property is dark.
    window.setStyleSheet(QStringLiteral("ferrowin--ui--BottomSheet[tone=\"dark\"] QLabel { color: #123456; }"));
    auto *content = new QLabel(QStringLiteral("Change Password"));
    // The third argument gets the sheet before it is shown; setting the property there lets the
    // one styling pass on first show match the tone rule.
    BottomSheet *sheet = BottomSheet::open(
        &window, content, [](BottomSheet &prepared) { prepared.setProperty("tone", QStringLiteral("dark")); });
    EXPECT_EQ(sheet->property("tone").toString(), QStringLiteral("dark"));
    // The label's text colour proves the rule reached the content.
    EXPECT_EQ(content->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    delete sheet;
    window.setStyleSheet(QString());
}

}  // namespace

/*
 * Checks the date box of a list row: for each look and date text it builds a frame and compares
 * its labelled lines, accessible name and size. Dates come as a plain date, a space-separated time
 * and ISO text ending in Z, with or without a caption. All boxes sit side by side in one shown
 * window, and the shared layout check must report no faults.
 */
#include "app/lockedFiles/lists/list_row_card.h"
#include "platform/ui/color_scheme.h"
#include "support/layout_check.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

using namespace ferrowin;

namespace {

QStringList linesOf(const QFrame *box)
{
    // Each line is read as objectName=text in child order, so both which labels exist and their
    // order are compared.
    QStringList lines;
    for (const QLabel *line : box->findChildren<QLabel *>())
        lines << line->objectName() + u'=' + line->text();
    return lines;
}

// Every look of a row's date box shows its lines whole on its colour, and is named after
// its caption and the date written in the text.
TEST(DateBox, ShowsCaptionDayAndMonthWholeOnItsColour)
{
    using Size = DateBoxLook::Size;
    // Large boxes come out 75x75 and small ones 60x50; a caption line appears only when the
    // caption is non-empty, and the day keeps two digits, as in 05.
    const struct {
        Size size;
        const char *caption;
        const char *dateText;
        QColor background;
        QStringList lines;
        const char *accessibleName;
        QSize boxSize;
    } cases[] = {
        {Size::Large,
         "",
         "2024-05-28 10:15:00.000",
         QColor(0x4c, 0xaf, 0x50),
         {"dateBoxDay=28", "dateBoxMonthYear=May - 2024"},
         "28-May-2024",
         {75, 75}},
        {Size::Large,
         "Till",
         "2024-12-31T23:59:59.999Z",
         QColor(0xff, 0xeb, 0x3b),
         {"dateBoxCaption=Till", "dateBoxDay=31", "dateBoxMonthYear=Dec - 2024"},
         "Till 31-Dec-2024",
         {75, 75}},
        {Size::Small,
         "",
         "2012-03-11",
         QColor(0x1a, 0x23, 0x7e),
         {"dateBoxDay=11", "dateBoxMonthYear=Mar - 2012"},
         "11-Mar-2012",
         {60, 50}},
        {Size::Small,
         "From",
         "2024-09-05T00:30:00.000Z",
         QColor(0xcd, 0x5c, 0x5c),
         {"dateBoxCaption=From", "dateBoxDay=05", "dateBoxMonthYear=Sep - 2024"},
         "From 05-Sep-2024",
         {60, 50}},
    };
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.accessibleName);
        // The text colour is whatever readableOn picks for each background.
        const DateBoxLook look{c.size, QStringLiteral("dateBox"), c.background, ui::readableOn(c.background), 8};
        // Each box is parented to the window and added to one row, so the layout check sees all
        // four together.
        QFrame *box = dateBox(QString::fromLatin1(c.dateText), QString::fromLatin1(c.caption), look, &window);
        row->addWidget(box);
        EXPECT_EQ(linesOf(box), c.lines);
        EXPECT_EQ(box->accessibleName(), QString::fromLatin1(c.accessibleName));
        EXPECT_EQ(box->size(), c.boxSize);
    }
    // The window is sized only after every box is added, then shown so the layout check runs on
    // real geometry.
    window.resize(420, 120);
    window.show();
    const QStringList faults = ::test::layoutFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

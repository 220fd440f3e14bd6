/*
 * Tests the spreadsheet export: how a file name is built from a prefix, a random part and a date,
 * and how saveXlsx and writeSpreadsheet put rows into the Downloads folder. The fixture points
 * HOME at a temporary folder so the platform's Downloads location falls inside it, and TearDown
 * puts HOME back. exportRows waits for saveXlsx and watches the global busy flag, so a test can
 * check the flag was raised during the export and lowered after it. Written files are read back
 * with readXlsx and checked cell by cell, and the recorded banners show the success or error
 * message.
 */
#include "support/xlsx_reader.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "support/program_screens.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

using namespace ferrowin;

namespace {

// A home folder of its own, so the Downloads folder is a test folder.
class ExportTest : public ::testing::Test {
public:
    QTemporaryDir home;
    // Read when the fixture is built, before SetUp changes HOME, so TearDown can restore the real
    // value for later tests.
    QByteArray previousHome = qgetenv("HOME");
    GlobalController global{::test::programScreens().menuTree()};
    test::RecordingBannerPresenter banners;

    void SetUp() override
    {
        qputenv("HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Downloads")));
        // Checks that QStandardPaths follows the changed HOME; otherwise exports would land in the
        // real Downloads folder.
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), downloads());
    }
    void TearDown() override { qputenv("HOME", previousHome); }

    QString downloads() const { return home.filePath(QStringLiteral("Downloads")); }
    QStringList downloadedFiles() const
    {
        // Hidden is included so a name that starts with a dot still counts, such as the ".._"
        // names that dotted prefixes give; NoDotAndDotDot drops the "." and ".." entries.
        return QDir(downloads()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Runs an export to its end, noting whether the busy flag was set while it ran.
    bool exportRows(SheetRows rows, const QString &prefix)
    {
        // Starting from false means raising the flag emits changed. busySeen latches true once any
        // change leaves the flag set.
        global.isSubmitting.set(false);
        bool busySeen = false;
        QObject::connect(&global.isSubmitting, &state::ObservableBase::changed, &global,
                         [&] { busySeen = busySeen || global.isSubmitting.get(); });
        // waitFor runs the event loop until the export coroutine finishes, so files and banners
        // exist when the test reads them.
        QCoro::waitFor(saveXlsx(std::move(rows), prefix));
        return busySeen;
    }
};

TEST(SpreadsheetFileName, IsPrefixRandomPartAndTodayWithNothingThatLeavesTheFolder)
{
    // A fixed day and a fixed random part of 4242 make each expected name exact.
    const QString day = QStringLiteral("2024-03-05");
    // Slashes, backslashes, reserved characters and the newline each become "_", while dots stay,
    // so "../" becomes ".._". An empty prefix still keeps the underscore before the random part.
    const struct {
        const char *prefix;
        const char *name;
    } cases[] = {
        {"Payments 01-Jan-2024 to 31-Jan-2024", "Payments 01-Jan-2024 to 31-Jan-2024_4242_2024-03-05.xlsx"},
        {"../../.config/autostart/x", ".._.._.config_autostart_x_4242_2024-03-05.xlsx"},
        {"a\\b:c*d?e\"f<g>h|i\nj", "a_b_c_d_e_f_g_h_i_j_4242_2024-03-05.xlsx"},
        {"", "_4242_2024-03-05.xlsx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spreadsheetFileName(QString::fromUtf8(c.prefix), 4242, day), QString::fromUtf8(c.name)) << c.prefix;
}

TEST(SpreadsheetFileName, RandomPartStaysWithin1000And100999)
{
    // Each bound starts at the opposite end of the range, so the first sample sets both.
    int lowest = kSpreadsheetRandomTo, highest = kSpreadsheetRandomFrom;
    for (int i = 0; i < 20000; ++i) {
        const int part = spreadsheetRandomPart();
        lowest = std::min(lowest, part);
        highest = std::max(highest, part);
    }
    EXPECT_GE(lowest, 1000);
    EXPECT_LE(highest, 100999);
    // A spread above 50000 over 20000 draws shows the values cover the range rather than bunching
    // together.
    EXPECT_GT(highest - lowest, 50000);
}

TEST_F(ExportTest, WritesTheRowsIntoSheet1InDownloadsAndSaysWhere)
{
    // The rows hold a title, a header, a number cell, text with XML-special characters, Devanagari
    // text and a last row of empty strings.
    const SheetRows rows = {
        {QStringLiteral("Payments")},
        {QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Mode")},
        {QStringLiteral("Asha Rao"), 1180.5, QStringLiteral("UPI")},
        {QStringLiteral("Ravi <Kumar> & Sons"), 0.0, QStringLiteral("नकद")},
        {QString(), QString(), QString()},
    };
    EXPECT_TRUE(exportRows(rows, QStringLiteral("Payments")));
    EXPECT_FALSE(global.isSubmitting.get());

    const QStringList files = downloadedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    // The date comes from today because saveXlsx picks it itself. Capture group 1 is the random
    // part.
    const QRegularExpression rule(
        QStringLiteral("^Payments_(\\d+)_%1\\.xlsx$").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const auto match = rule.match(files[0]);
    ASSERT_TRUE(match.hasMatch()) << files[0].toStdString();
    EXPECT_GE(match.captured(1).toInt(), 1000);
    EXPECT_LE(match.captured(1).toInt(), 100999);

    const QString path = QDir(downloads()).filePath(files[0]);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Success);
    // The success banner carries the full path of the written file.
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("File Saved : ") + path);

    const XlsxContent sheet = readXlsx(path);
    EXPECT_EQ(sheet.sheetNames, QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(sheet.rowCount, 4);  // the closing row of blank cells holds nothing
    EXPECT_EQ(sheet.cells.at({0, 0}), QStringLiteral("Payments"));
    EXPECT_EQ(sheet.cells.at({1, 2}), QStringLiteral("Mode"));
    // 1180.5 is stored as a number cell, not as text, and reads back as "1180.5".
    EXPECT_EQ(sheet.cells.at({2, 1}), QStringLiteral("1180.5"));
    EXPECT_TRUE(sheet.isNumber.at({2, 1}));
    EXPECT_FALSE(sheet.isNumber.at({2, 0}));
    EXPECT_EQ(sheet.cells.at({3, 0}), QStringLiteral("Ravi <Kumar> & Sons"));
    EXPECT_EQ(sheet.cells.at({3, 2}), QStringLiteral("नकद"));
}

TEST_F(ExportTest, AnEmptyListStillWritesAnEmptySheet1)
{
    // Even with no rows, a file with an empty Sheet1 is still saved and reported.
    exportRows({}, QStringLiteral("Members"));
    const QStringList files = downloadedFiles();
    ASSERT_EQ(files.size(), 1);
    const XlsxContent sheet = readXlsx(QDir(downloads()).filePath(files[0]));
    EXPECT_EQ(sheet.sheetNames, QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(sheet.rowCount, 0);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_TRUE(banners.banners[0].message.startsWith(QStringLiteral("File Saved : ")));
}

TEST_F(ExportTest, AHomeWithoutADownloadsFolderGetsOne)
{
    // With Downloads gone, the export is expected to create the folder before writing.
    ASSERT_TRUE(QDir(downloads()).removeRecursively());
    exportRows({{QStringLiteral("x")}}, QStringLiteral("Members"));
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Success) << banners.banners[0].message.toStdString();
    EXPECT_TRUE(QFileInfo(downloads()).isDir());
    EXPECT_EQ(downloadedFiles().size(), 1);
}

TEST_F(ExportTest, AFailedExportSaysSoLeavesNothingBehindAndEndsTheBusyState)
{
    // In the first case a plain file sits where Downloads would be created. In the second, a
    // 300-character prefix gives a name longer than common file systems accept. Each case must
    // raise and then clear the busy flag, show an error banner and leave no file.
    const struct {
        const char *why;
        std::function<void(ExportTest &)> arrange;
        SheetRows rows;
        QString prefix;
    } cases[] = {
        {"a file where the Downloads folder would be made",
         [](ExportTest &t) {
             QDir(t.downloads()).removeRecursively();
             QFile blocker(t.downloads());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         {{QStringLiteral("x")}},
         QStringLiteral("Members")},
        {"a name the file system refuses", [](ExportTest &) {}, {{QStringLiteral("x")}}, QString(300, u'm')},
    };
    for (const auto &c : cases) {
        // Resets between cases: remove deletes the blocking file the first case leaves, and mkpath
        // brings the folder back.
        QFile::remove(downloads());
        QDir(home.path()).mkpath(QStringLiteral("Downloads"));
        banners.banners.clear();
        c.arrange(*this);
        EXPECT_TRUE(exportRows(c.rows, c.prefix)) << c.why;
        EXPECT_FALSE(global.isSubmitting.get()) << c.why;
        ASSERT_EQ(banners.banners.size(), 1u) << c.why;
        EXPECT_EQ(banners.banners[0].type, BannerType::Error) << c.why;
        EXPECT_TRUE(banners.banners[0].message.startsWith(QStringLiteral("File Not Saved : "))) << c.why;
        EXPECT_TRUE(downloadedFiles().isEmpty()) << c.why << ": " << downloadedFiles().join(u' ').toStdString();
    }
}

TEST_F(ExportTest, ReplacesAFileOfTheSameName)
{
    const QString name = QStringLiteral("Members_1000_2024-03-05.xlsx");
    QFile old(QDir(downloads()).filePath(name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();

    // writeSpreadsheet takes the folder and the name directly, with no random part and no banner.
    const SpreadsheetOutcome outcome = writeSpreadsheet({{QStringLiteral("fresh")}}, downloads(), name);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_EQ(outcome.path, old.fileName());
    EXPECT_EQ(readXlsx(outcome.path).cells.at({0, 0}), QStringLiteral("fresh"));
    // Only one file remains, so the old file was replaced rather than kept beside the new one.
    EXPECT_EQ(downloadedFiles(), QStringList{name});
}

TEST_F(ExportTest, ACellTooLongOrWithForbiddenCharactersIsWrittenMendedAndTheRestGoesOn)
{
    // U+FFFD, the Unicode replacement character, is what forbidden control characters read back
    // as.
    const QString fffd(QChar(0xFFFD));
    const QString tooLong = QString(40000, u'n');
    // A NUL or other control character is replaced but the tab is kept. U+202E is removed
    // outright. 40000 characters are cut to 32766 plus an ellipsis, 32767 in all, while exactly
    // 32767 stays whole.
    const struct {
        const char *what;
        QString written;
        QString read;
    } cases[] = {
        {"a raw NUL does not cut the text", QStringLiteral("Ra") + QChar(0) + QStringLiteral("hul"),
         QStringLiteral("Ra") + fffd + QStringLiteral("hul")},
        {"other forbidden control characters",
         QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x1F) + QStringLiteral("c\td"),
         QStringLiteral("a") + fffd + QStringLiteral("b") + fffd + QStringLiteral("c\td")},
        {"direction controls", QStringLiteral("Rahul \u202Egnp.exe Sharma"), QStringLiteral("Rahul gnp.exe Sharma")},
        {"longer than a cell holds", tooLong, QString(32766, u'n') + QChar(0x2026)},
        {"exactly what a cell holds", QString(32767, u'n'), QString(32767, u'n')},
    };
    std::vector<std::vector<SheetCell>> rows;
    for (const auto &c : cases)
        rows.push_back({QString::fromLatin1(c.what), c.written, qint64(7)});
    // A row after all the mended ones shows writing went on past them.
    rows.push_back({QStringLiteral("after them"), QStringLiteral("still written"), 1.5});
    const SpreadsheetOutcome outcome = writeSpreadsheet(rows, downloads(), QStringLiteral("Members_1_2024-03-05.xlsx"));
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    const XlsxContent sheet = readXlsx(outcome.path);
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(cases[row].what);
        EXPECT_EQ(sheet.cells.at({int(row), 1}), cases[row].read);
        EXPECT_EQ(sheet.cells.at({int(row), 2}), QStringLiteral("7"));
    }
    EXPECT_EQ(sheet.cells.at({int(std::size(cases)), 1}), QStringLiteral("still written"));
}

}  // namespace

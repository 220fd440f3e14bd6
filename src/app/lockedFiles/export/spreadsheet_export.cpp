/*
 * Builds member sheets and writes them as an .xlsx workbook in the Downloads folder. saveXlsx sets
 * the shared busy flag, names the file and finds or makes the folder. It then awaits
 * writeInBackground, which runs writeSpreadsheet on the global thread pool, shows the result as a
 * banner and clears the flag. writeSpreadsheet encodes into a temporary file in the target folder,
 * through a library loaded on first use, and renames that file into place.
 */
#include "app/lockedFiles/export/spreadsheet_export.h"

#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/banners.h"
#include "platform/services/on_demand.h"
#include "platform/state/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ferrowin {
namespace {

const QString kSheetName = QStringLiteral("Sheet1");

QString withoutUnsafeCharacters(QString name)
{
    for (QChar &character : name) {
        // Control characters and the listed separators become '_': the prefix "a/b:c" gives
        // "a_b_c".
        if (character.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(character))
            character = u'_';
    }
    return name;
}

// Writes the workbook to path; an empty text on success, else the reason. The spreadsheet
// writer (with the compression and cryptography libraries it brings) is opened on the first
// export, not at every start.
QString encodeWorkbook(const SheetRows &rows, const QByteArray &path)
{
    // The local static is resolved once, even if two pool threads export at the same time. If the
    // library is not found it stays null, and every later export reports the writer as missing.
    static auto *encode =
        services::onDemandFunction<decltype(ferrowinEncodeWorkbook)>("spreadsheets", "ferrowinEncodeWorkbook");
    if (!encode)
        return QStringLiteral("the spreadsheet writer is missing");
    QString error;
    encode(rows, path, kSheetName, &error);
    return error;
}

// The user's download folder, made when the home has none yet (a fresh account), as a
// file manager would make it.
QString downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        return {};
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // Empty when the platform gives no download location or the folder could not be made; saveXlsx
    // then reports that error and writes nothing.
    return QFileInfo(folder).isDir() ? folder : QString();
}

QFuture<SpreadsheetOutcome> writeInBackground(SheetRows rows, QString folder, QString fileName)
{
    // The pool task shares the promise, so it lives until finish() even after this function has
    // returned.
    auto promise = std::make_shared<QPromise<SpreadsheetOutcome>>();
    QFuture<SpreadsheetOutcome> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, rows = std::move(rows), folder, fileName] {
        promise->addResult(writeSpreadsheet(rows, folder, fileName));
        promise->finish();
    });
    return future;
}

}  // namespace

std::vector<SheetCell> memberSheetHeader()
{
    return {QStringLiteral("Form"),  QStringLiteral("Member"),     QStringLiteral("Contact"),     QStringLiteral("Age"),
            QStringLiteral("Email"), QStringLiteral("Occupation"), QStringLiteral("Member Since")};
}

std::vector<SheetCell> memberSheetCells(const models::member_info::MemberInfo &member, const QString &contact)
{
    // The age goes in as text such as "42 Yrs", not as a number.
    return {member.regNo(),
            member.memberName() + u' ' + member.memberFavourOf() + u' ' + member.memberFavourName(),
            contact,
            QString::number(yearsUntilToday(member.memberDob())) + QStringLiteral(" Yrs"),
            member.memberEmail(),
            member.memberOccupation(),
            myNowDateTimeForUser(member.memberEntryDate().toStandardText())};
}

QString spreadsheetFileName(const QString &prefix, int randomPart, const QString &today)
{
    return withoutUnsafeCharacters(prefix) + u'_' + QString::number(randomPart) + u'_' + today
           + QStringLiteral(".xlsx");
}

int spreadsheetRandomPart()
{
    // bounded(100000) yields 0 to 99,999, so the sum runs from 1000 to 100,999 inclusive.
    return kSpreadsheetRandomFrom
           + int(QRandomGenerator::global()->bounded(kSpreadsheetRandomTo - kSpreadsheetRandomFrom + 1));
}

SpreadsheetOutcome writeSpreadsheet(const SheetRows &rows, const QString &folder, const QString &fileName)
{
    const QString target = QDir(folder).filePath(fileName);
    // The workbook is written beside its final place and moved there only when complete.
    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".export-XXXXXX.part")));
    if (!partial.open())
        return {false, target, partial.errorString()};
    // Opening creates the file under a unique name, and closing it lets the encoder write to that
    // path itself. On every failure return below, the QTemporaryFile destructor deletes the
    // partial file.
    partial.close();
    const QByteArray partialPath = QFile::encodeName(partial.fileName());
    if (const QString error = encodeWorkbook(rows, partialPath); !error.isEmpty())
        return {false, target, error};
    // errno is read right away, before another call can change it.
    if (std::rename(partialPath.constData(), QFile::encodeName(target).constData()) != 0)
        return {false, target, QString::fromLocal8Bit(std::strerror(errno))};
    // Auto-removal is turned off only after the rename has succeeded, so the destructor leaves the
    // finished file alone.
    partial.setAutoRemove(false);
    return {true, target, {}};
}

QCoro::Task<> saveXlsx(SheetRows rows, QString prefix)
{
    FormState *shared = state::Registry::instance().find<FormState>();
    if (shared)
        shared->isSubmitting.set(true);
    // The name is fixed on the calling thread, before the background write starts.
    const QString fileName = spreadsheetFileName(prefix, spreadsheetRandomPart(), myTodayDate());
    SpreadsheetOutcome outcome;
    if (const QString folder = downloadsFolder(); folder.isEmpty())
        outcome.error = QStringLiteral("the Downloads folder could not be made");
    else
        outcome = co_await writeInBackground(std::move(rows), folder, fileName);

    if (outcome.written)
        myMaterialBanner(QStringLiteral("File Saved : ") + outcome.path, BannerType::Success);
    else
        myMaterialBanner(QStringLiteral("File Not Saved : ") + outcome.error, BannerType::Error);
    // The application state outlives every export; it is looked up again in case it was
    // replaced while the file was written.
    if ((shared = state::Registry::instance().find<FormState>()))
        shared->isSubmitting.set(false);
}

}  // namespace ferrowin

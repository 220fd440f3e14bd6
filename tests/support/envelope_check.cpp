/*
 * Hands envelopes to an outside check script and reads its verdict, and reads a file's build ID
 * with readelf. checkEnvelopes writes each envelope to its own file in a temporary folder and runs
 * the interpreter with the script and those paths. It expects one JSON line per envelope on
 * standard output and takes standard error as the faults.
 */
#include "support/envelope_check.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace test {

CheckedEnvelopes checkEnvelopes(const std::vector<QByteArray> &envelopes)
{
    CheckedEnvelopes result;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.faults = QStringLiteral("no folder for the envelopes: ") + folder.errorString();
        return result;
    }
    // -S: no site module, so nothing but the parser and the standard library loads.
    QStringList arguments = {QStringLiteral("-S"), QStringLiteral(FERROWIN_ENVELOPE_CHECK)};
    for (std::size_t i = 0; i < envelopes.size(); ++i) {
        // Files are named by their index and passed in order, so the parsed lines can be matched
        // to the envelopes: envelope-0, envelope-1, and so on.
        const QString path = folder.filePath(QStringLiteral("envelope-%1").arg(i));
        QFile file(path);
        // A short write counts as a failure, like a failed open.
        if (!file.open(QIODevice::WriteOnly) || file.write(envelopes[i]) != envelopes[i].size()) {
            result.faults = QStringLiteral("cannot write ") + path;
            return result;
        }
        arguments << path;
    }
    QProcess checker;
    // Debian's interpreter, which python3-sentry-sdk installs its parser for; the one
    // first on PATH may be another.
    checker.start(QStringLiteral(FERROWIN_DEBIAN_PYTHON), arguments);
    // Waits up to two minutes; a time-out or crash ends the check with the process error and
    // whatever the script wrote to standard error.
    if (!checker.waitForFinished(120000) || checker.exitStatus() != QProcess::NormalExit) {
        result.faults = QStringLiteral("the envelope check did not run: ") + checker.errorString()
                        + QString::fromUtf8(checker.readAllStandardError());
        return result;
    }
    const QByteArray output = checker.readAllStandardOutput();
    result.faults = QString::fromUtf8(checker.readAllStandardError());
    // Blank lines are skipped; a line that is not JSON becomes a discarded value instead of
    // throwing, but it is still counted.
    for (const QByteArray &line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            result.envelopes.push_back(nlohmann::json::parse(line.toStdString(), nullptr, false));
    }
    // Needs exit code 0 and one line per envelope: with 2 of 3 read, it fails even on exit 0, and
    // without standard-error text the fault says "read 2 of 3".
    result.passed = checker.exitCode() == 0 && result.envelopes.size() == envelopes.size();
    if (result.passed)
        result.faults.clear();
    else if (result.faults.isEmpty())
        result.faults = QStringLiteral("the envelope check read %1 of %2 envelopes")
                            .arg(result.envelopes.size())
                            .arg(envelopes.size());
    return result;
}

QString readelfBuildId(const QString &file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("--notes"), QStringLiteral("--wide"), file});
    // Gives an empty string if readelf does not finish within a minute or prints no build ID;
    // otherwise the hex digits of the first match.
    if (!readelf.waitForFinished(60000))
        return {};
    static const QRegularExpression buildId(QStringLiteral("Build ID: ([0-9a-f]+)"));
    const QRegularExpressionMatch match = buildId.match(QString::fromUtf8(readelf.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace test

#pragma once

#include "platform/navigation/navigator.h"
#include "platform/services/crash_reporter.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace test {

// One line per outside effect, in the order they happened, across all recorders:
// "report <errorText>", "banner <message>", "<kind> <route>".
std::vector<QString> &effectTimeline();

// Every crash report the program captures while it is installed, and the envelope the
// network transport would send for it. When it goes, a real tracker's parser reads every
// one of those envelopes (support/envelope_check.h): one that does not pass fails the test.
class RecordingReportSink : public ferrowin::services::ReportSink {
public:
    RecordingReportSink();
    ~RecordingReportSink() override;
    void deliver(const ferrowin::services::CrashReport &report) override;
    std::vector<ferrowin::services::CrashReport> reports;
    std::vector<QByteArray> envelopes;
};

struct NavigationCall {
    QString kind;  // "toNamed", "offNamed", "offAllNamed", "back", "offNamedUntil"
    QString route;
    ferrowin::nav::RouteArguments arguments;
    QString untilRoute;  // offNamedUntil only
};

// Navigation the program asks for while it is registered.
class RecordingNavigator : public QObject, public ferrowin::nav::Navigator {
public:
    RecordingNavigator();
    ~RecordingNavigator() override;
    void toNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void offNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void offAllNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void back() override;
    void offNamedUntil(const QString &route, const QString &untilRoute,
                       const ferrowin::nav::RouteArguments &arguments) override;
    QString currentRoute() const override { return m_current; }
    std::vector<NavigationCall> calls;

private:
    QString m_current;
};

}  // namespace test

#include "support/platform_recorders.h"

#include "platform/state/registry.h"
#include "support/envelope_check.h"

#include <gtest/gtest.h>

using ferrowin::state::Registry;

namespace test {

std::vector<QString> &effectTimeline()
{
    static std::vector<QString> timeline;
    return timeline;
}

void RecordingReportSink::deliver(const ferrowin::services::CrashReport &report)
{
    reports.push_back(report);
    static const auto address = ferrowin::services::ReportingAddress::parse(QStringLiteral("http://key@127.0.0.1/1"));
    envelopes.push_back(ferrowin::services::buildEnvelope(report, address));
    effectTimeline().push_back(QStringLiteral("report ") + report.errorType);
}

RecordingReportSink::RecordingReportSink()
{
    ferrowin::services::CrashReporter::instance().setSink(this);
}

RecordingReportSink::~RecordingReportSink()
{
    ferrowin::services::CrashReporter::instance().setSink(nullptr);
    if (envelopes.empty())
        return;
    const CheckedEnvelopes checked = checkEnvelopes(envelopes);
    if (!checked.passed)
        ADD_FAILURE() << "a real tracker's parser refuses an envelope of the " << envelopes.size() << " reported:\n"
                      << checked.faults.toStdString();
}

RecordingNavigator::RecordingNavigator()
{
    Registry::instance().put<ferrowin::nav::Navigator>(this);
}
RecordingNavigator::~RecordingNavigator()
{
    Registry::instance().remove<ferrowin::nav::Navigator>(this);
}

void RecordingNavigator::toNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("toNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("toNamed ") + route);
    m_current = route;
}

void RecordingNavigator::offNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("offNamed ") + route);
    m_current = route;
}

void RecordingNavigator::offAllNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offAllNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("offAllNamed ") + route);
    m_current = route;
}

void RecordingNavigator::back()
{
    calls.push_back({QStringLiteral("back"), {}, {}});
}

void RecordingNavigator::offNamedUntil(const QString &route, const QString &untilRoute,
                                       const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offNamedUntil"), route, arguments, untilRoute});
    effectTimeline().push_back(QStringLiteral("offNamedUntil ") + route);
    m_current = route;
}

}  // namespace test

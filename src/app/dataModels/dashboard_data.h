#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::dashboard_data {

// clang-format off
#define FERROWIN_VISIT_GRAPH_FIELDS(F)            \
    F(date, "date", kind::Date)                   \
    F(count, "count", kind::Integer)

#define FERROWIN_DASHBOARD_DATA_FIELDS(F)                     \
    F(totalMembers, "totalMembers", kind::Integer)            \
    F(todayCollection, "todayCollection", kind::Real)         \
    F(todayFollowUp, "todayFollowUp", kind::Integer)          \
    F(visitGraph, "visitGraph", kind::ListOf<VisitGraph>)
// clang-format on

// One day of the home page's visit chart.
class VisitGraph final : public Record {
    FERROWIN_RECORD(VisitGraph, FERROWIN_VISIT_GRAPH_FIELDS)
};

// The home page's figures.
class DashboardData final : public Record {
    FERROWIN_RECORD(DashboardData, FERROWIN_DASHBOARD_DATA_FIELDS)
};

inline constexpr kit::ObjectConverter<DashboardData> dashboardDataFromJson{};

}  // namespace ferrowin::models::dashboard_data

#include "app/dataModels/dashboard_data.h"

namespace ferrowin::models::dashboard_data {

FERROWIN_RECORD_TABLE(VisitGraph, FERROWIN_VISIT_GRAPH_FIELDS)
FERROWIN_RECORD_TABLE(DashboardData, FERROWIN_DASHBOARD_DATA_FIELDS)

DashboardData dashboardDataFromJson(std::string_view json)
{
    return kit::objectFromJson<DashboardData>(json);
}

DashboardData dashboardDataFromJson(simdjson::dom::element data)
{
    return DashboardData::fromJson(data);
}

}  // namespace ferrowin::models::dashboard_data

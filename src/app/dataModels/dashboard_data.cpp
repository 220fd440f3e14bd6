/*
 * Expands the record-table macro for VisitGraph and DashboardData, each from its header's field
 * list.
 */
#include "app/dataModels/dashboard_data.h"

namespace ferrowin::models::dashboard_data {

FERROWIN_RECORD_TABLE(VisitGraph, FERROWIN_VISIT_GRAPH_FIELDS)
FERROWIN_RECORD_TABLE(DashboardData, FERROWIN_DASHBOARD_DATA_FIELDS)

}  // namespace ferrowin::models::dashboard_data

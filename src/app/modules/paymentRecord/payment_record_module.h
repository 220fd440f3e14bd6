#pragma once

namespace ferrowin {

class ScreenRegistry;

// The payments of a date range with their count and total, their corrections and their
// day-by-day spreadsheet: a shell page in the side menu.
void registerPaymentRecordModule(ScreenRegistry &registry);

}  // namespace ferrowin

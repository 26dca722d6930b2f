// The reports program's settings: KV.CNF read into the program-wide tables, today's date and the
// main menu's clock.
#pragma once

#include <string>
#include <string_view>

namespace control {

// Reads KV.CNF (its own defaults when missing or not recognised), fills the tables of
// report_state.h, sets the date format (an unknown one is taken as "MM/DD/YY"), TodayText,
// common::TodayMDY, NextInvoiceBase, and prepares the clock (24-hour when ClockFormat is "24").
// handedDateFormat is the date format the hand-off file gave.
void LoadReportSettings(std::string_view handedDateFormat);

// Today's date in a date format: "MM/DD/YY", "DD/MM/YY" or "YY/MM/DD".

}  // namespace control

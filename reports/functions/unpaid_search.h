// The unpaid invoice search, choice 5 of the income menu: the receivables index ACCREC.NDX walked
// in name order from the typed beginning of a customer name, one unpaid invoice at a time on the
// invoice screen, with its age, a mailing label for its customer, next, restart and quit.
#pragma once

#include <string>

namespace reports {

// Returns with common::ResultKey kF1 (F1), kF10 (F10), or another value when the user quits or the
// receivables index ends. A waiting F1 or F10 is taken between the steps of the walk, so that
// they end it also while paid or erased entries are passed over. The search changes no file.
void UnpaidSearch();

// The receivables index key of a search text: cut to 16 characters, upper-cased, padded with
// blanks to 34. An empty text gives 34 blanks, which stand before every name key.
std::string UnpaidSearchKey(const std::string& text);

}  // namespace reports

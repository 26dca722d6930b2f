// kvdata list DIR NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--today YYYY-MM-DD] [--employee N]
//                      [--customer N] [--csv]
//
// The rows of one of the lists of store/lists/list_rows.h on standard output: an aligned text
// table, or CSV with --csv. The options a list does not use are refused, as are unknown names and
// options, dates that are not dates and a range that ends before it starts: one line on standard
// error, exit status 2, nothing on standard output. A damaged index met on the way: the lines
// kvdata check gives for it on standard error, exit status 1, and no totals row after the rows
// written so far.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kvdata {

// The words after "list DIR": empty when they make a list, else why not (one line).
std::string ListRefusal(const std::vector<std::string>& words);

// Writes the list on the open data directory of the running batch program; the exit status.
int RunList(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// The lines of the usage text for the list command.
std::string ListUsage();

}  // namespace kvdata

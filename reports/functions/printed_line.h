// The printed line of the reports is the common one (common/printed_line.h), which every program
// that prints lays its lines out with.
#pragma once

#include "common/printed_line.h"

namespace reports {
using common::PrintedLine;
}  // namespace reports

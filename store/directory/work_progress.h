// How a long piece of work on a whole data directory (a rebuild of the indexes, the demo data, the
// check) tells its caller how far it has come, so that a tool can show it: what it is doing, and
// how many of its records are done of how many. The work calls it now and then, never for every
// record; an empty report is never called.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace store {

using ProgressReport = std::function<void(std::string_view what, int64_t done, int64_t total)>;

// How many records go between two reports.
constexpr int32_t kRecordsPerReport = 8192;

}  // namespace store

// What unfinished work left in a data directory, put right before the data files are opened, in
// the one order that keeps them whole: first the leftovers of a build, an import or a replacement
// (leftovers.h: a replacement that was made is finished), then the save journal of an invoice save
// cut short (save_recovery.h), checked against the files as they now are and finished or undone.
//
//   store::SettleResult settled = store::SettleDataDirectory();
//   if (!settled.leftovers.failure.empty()) { ...new data files are not all in place... }
//   if (!settled.save.done()) { ...the save cannot be finished or undone... }
//
// Between the two steps the caller may look at what the first did (say it, look at the files)
// and choose whether the journal is looked at next: by default only when the leftovers were all
// put right. The data files must not be open; the data directory's lock keeps out every other
// program of the suite meanwhile.
#pragma once

#include <functional>

#include "store/billing/save_recovery.h"
#include "store/directory/leftovers.h"

namespace store {

struct SettleResult {
  LeftoverResult leftovers;
  SaveRecoveryResult save;  // outcome kNoJournal when the journal was not looked at
};

// Given what the leftovers' step did; true: the save journal is looked at next.
using AfterLeftovers = std::function<bool(const LeftoverResult&)>;

SettleResult SettleDataDirectory(const AfterLeftovers& between = {});

}  // namespace store

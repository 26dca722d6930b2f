/*
 * Settles leftovers, then recovers an interrupted save if the first result allows it.
 */
#include "store/directory/settle_directory.h"

namespace store {

SettleResult SettleDataDirectory(const AfterLeftovers& between) {
  SettleResult result;
  result.leftovers = SettleLeftovers();
  // A callback's answer replaces the failure test, so true starts recovery even after a failure.
  const bool goOn = between ? between(result.leftovers) : result.leftovers.failure.empty();
  if (goOn) result.save = RecoverInterruptedSave();
  return result;
}

}  // namespace store

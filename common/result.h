// How a failure travels above the platform: one rule for every library and program of the suite.
//
//  1. The programs' own result numbers, where they have them: the file and disk services return 0
//     or a DOS error number (platform/dos_errors.h: 2 not found, 5 access denied, 21 drive not
//     ready, ...; -1 a short read or write); every record and index operation leaves its result in
//     store::FileStatus, an index operation its code 0-7 (store/index/btree_index.h). Code that
//     speaks these numbers keeps them; nothing new is invented beside them.
//  2. Anything else that can fail gives a FileResult: that DOS error number and what failed.
//  3. Exceptions only for the program's end: platform::ProgramEnd, thrown by the platform when the
//     program ends or starts another. Nothing above the platform throws for a failure.
//  4. No result of a platform call or a file service is dropped. A clean-up after a failure
//     (closing a file, deleting a temporary) keeps the failure that stopped the work: FirstError.
#pragma once

#include <string>
#include <utility>

#include "platform/dos_errors.h"

namespace common {

// The outcome of a piece of work that is not itself a file service: 0 for success, else the DOS
// error number (-1: a short read or write) and what failed, in the user's terms ("read
// INVOICE.REC record 12").
struct FileResult {
  int error = platform::kOk;
  std::string what;
  bool ok() const { return error == platform::kOk; }
};

inline FileResult Failed(int error, std::string what) { return FileResult{error, std::move(what)}; }

// The first failure of a series of steps: first when it is one, else next. Every step still runs
// (both results are made before the call), so a clean-up after a failure is done and its own result
// counts only when nothing failed before it.
constexpr int FirstError(int first, int next) { return first != platform::kOk ? first : next; }

}  // namespace common

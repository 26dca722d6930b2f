/*
 * Creates the file, writes the built-in image bytes in one block, then flushes and closes it even
 * when the write failed, so the handle is released.
 */
#include "tools/screens/screen_file.h"

#include "common/console.h"
#include "common/result.h"

namespace screens {

int WriteScreenFile(std::string_view name) {
  int handle = 0;
  int error = common::FileCreate(name, 0, handle);
  if (error != 0) return error;
  uint32_t done = 0;
  common::BlockWrite(handle, ScreenFileBytes(), done, error);
  int flushed = common::FileFlush(handle);
  int closed = common::FileClose(handle);
  return common::FirstError(error, common::FirstError(flushed, closed));
}

}  // namespace screens

/*
 * Checks the lock that keeps two holders off one data directory: a second taker gets kBusy and can
 * succeed with the same object once the first releases, while another directory can be locked
 * meanwhile.
 */
#include "platform/data_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(DataLockTest, OneProgramAtATimeOnADirectory) {
  TempDir data;
  TempDir other;
  DataLock first;
  ASSERT_EQ(first.Take(data.path()), DataLock::Result::kTaken);

  DataLock second;
  EXPECT_EQ(second.Take(data.path()), DataLock::Result::kBusy);
  EXPECT_FALSE(second.held());
  DataLock elsewhere;
  EXPECT_EQ(elsewhere.Take(other.path()), DataLock::Result::kTaken) << "another directory is free";

  first.Release();
  EXPECT_EQ(second.Take(data.path()), DataLock::Result::kTaken);
  EXPECT_TRUE(std::filesystem::is_empty(data.path())) << "the lock leaves no file behind";
}

TEST(DataLockTest, MissingDirectoryFailsWithItsReason) {
  TempDir data;
  DataLock lock;
  // Nothing creates this path, so the lock must fail, not report busy, and keep the errno.
  EXPECT_EQ(lock.Take(data.File("gone")), DataLock::Result::kFailed);
  EXPECT_EQ(lock.error(), ENOENT);
}

}  // namespace
}  // namespace platform

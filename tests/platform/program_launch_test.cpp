/*
 * Checks how one program starts the next: a DOS program name is turned into the path of an
 * executable, and the insert state and start wish travel to it in environment variables. A
 * successful `ExecProgram` replaces the process, so those tests fork first. The child becomes a
 * small script that writes the variable it received to a file beside itself, and the parent reads
 * that file after waiting for it. Variables set here stay in the test process, so the tests unset
 * them when done.
 */
#include "platform/program_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(ProgramLaunchTest, ProgramNamesResolveToExecutablesBesideTheRunningProgram) {
  TempDir programs;
  for (const char* file : {"kv", "cnf-kv36", "kvreport"}) {
    programs.Write(file, "#!/bin/sh\n");
    ::chmod(programs.File(file).c_str(), std::string_view(file) == "kvreport" ? 0644 : 0755);
  }
  programs.Subdirectory("cratedoc");
  // An executable under the exact DOS name is there as well, yet "KV.EXE" must still resolve to
  // `kv`: the name is put in lower case and loses its extension.
  programs.Write("KV.EXE", "#!/bin/sh\n");
  ::chmod(programs.File("KV.EXE").c_str(), 0755);

  struct Case {
    const char* name;
    std::string path;
  };
  const Case kCases[] = {
      {"KV.EXE", programs.File("kv")},
      {"kv.exe", programs.File("kv")},
      {"CNF-KV36.EXE", programs.File("cnf-kv36")},
      {"KV.COM", programs.File("kv")},
      {"KVREPORT.EXE", ""},  // not executable
      {"CRATEDOC.EXE", ""},  // a directory
      {"STOCKBIN.EXE", ""},  // not there
      {"KV", ""},
      {"KV.BAT", ""},
      {"A:KV.EXE", ""},
      {"../KV.EXE", ""},
      {"..\\KV.EXE", ""},
      {"BIN/KV.EXE", ""},
      {"/bin/sh.EXE", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(ProgramPath(programs.path(), c.name), c.path) << c.name;
}

TEST(ProgramLaunchTest, NextProgramReceivesTheInsertState) {
  TempDir programs;
  // The next program of the test writes the insert state it was given.
  programs.Write("kv", "#!/bin/sh\nprintf %s \"$MIRO_INSERT\" > \"$(dirname \"$0\")/insert.txt\"\n");
  ::chmod(programs.File("kv").c_str(), 0755);
  for (bool insert : {true, false}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Returns only if the start failed. `_exit` then ends the child without running the rest of
      // the tests a second time, and 99 shows up in the parent's status check.
      ExecProgram(ProgramPath(programs.path(), "KV.EXE"), "kv", insert);
      ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(programs.Read("insert.txt"), insert ? "1" : "0");
  }
}

TEST(ProgramLaunchTest, NextProgramReceivesTheStartWishAndNoStaleOne) {
  TempDir programs;
  programs.Write("kv", "#!/bin/sh\nprintf %s \"${MIRO_KV_START-none}\" > \"$(dirname \"$0\")/wish.txt\"\n");
  ::chmod(programs.File("kv").c_str(), 0755);
  ::setenv(kStartWishVariable, "INVOICE", 1);  // handed to this program: not handed on unasked
  // An empty wish must remove the inherited "INVOICE". The script's `${MIRO_KV_START-none}` prints
  // "none" only for an unset variable; one that was set but empty would print nothing.
  for (const char* wish : {"CUSTOMER", ""}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ExecProgram(ProgramPath(programs.path(), "KV.EXE"), "kv", false, wish);
      ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(programs.Read("wish.txt"), *wish ? wish : "none");
  }
  EXPECT_EQ(InheritedStartWish(), "INVOICE");
  ::setenv(kStartWishVariable, "RUNWHAT", 1);
  // A wish that is not recognised reads as no wish, although the variable is set.
  EXPECT_EQ(InheritedStartWish(), "");
  ::unsetenv(kStartWishVariable);
  EXPECT_EQ(InheritedStartWish(), "");
}

TEST(ProgramLaunchTest, FailedStartReportsWhyAndInsertStateIsReadBack) {
  TempDir programs;
  // No fork is needed, since nothing exists at that path and the call comes back with the error.
  // The insert state passed to it can then be read in this same process.
  EXPECT_EQ(ExecProgram(programs.File("kv"), "kv", true), ENOENT);
  EXPECT_TRUE(InheritedInsertState());
  ::setenv(kInsertVariable, "0", 1);
  EXPECT_FALSE(InheritedInsertState());
  ::unsetenv(kInsertVariable);
  EXPECT_FALSE(InheritedInsertState());
}

}  // namespace
}  // namespace platform

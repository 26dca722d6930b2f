// kvdata's standard output when it cannot be written: a full disk, /dev/full. Every command that
// writes there ends with a message and exit status 2, never with 0 over output that was lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <sstream>
#include <streambuf>

#include "tests/store/kvdata_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/kvdata/kvdata.h"

extern char** environ;

namespace {

using store_testing::Kvdata;

// An output whose writes succeed up to the Nth and fail from then on, as a disk that fills up.
class FillingOutput : public std::streambuf {
 public:
  explicit FillingOutput(int failFrom) : failFrom_(failFrom) {}
  int writes() const { return writes_; }
  std::string text;

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (++writes_ >= failFrom_) return 0;
    text.append(bytes, static_cast<size_t>(count));
    return count;
  }

 private:
  int failFrom_;
  int writes_ = 0;
};

struct FilledRun {
  int status = 0;
  int writes = 0;
  std::string err;
};

FilledRun RunInto(const std::vector<std::string>& args, int failFrom) {
  FillingOutput buffer(failFrom);
  std::ostream out(&buffer);
  std::ostringstream err;
  kvdata::Host host = store_testing::TestHost();
  host.outputFailure = [] { return std::string("No space left on device"); };
  FilledRun run;
  run.status = kvdata::RunKvdata(args, out, err, host);
  run.writes = buffer.writes();
  run.err = err.str();
  return run;
}

TEST(KvdataOutput, EveryCommandThatWritesFailsWithTheOutputAtEachWrite) {
  testing_support::TempDir dir;
  std::string data = dir.path() + "/demo";
  ASSERT_EQ(Kvdata({"demo", data, "--customers", "3", "--invoices", "4", "--today", "2026-12-31"}).status, 0);
  const std::vector<std::string> kCommands[] = {
      {"export", data, "customers"}, {"export", data, "invoices"}, {"check", data},
      {"reindex", data},             {"init", data},               {"--help"},
  };
  for (const auto& args : kCommands) {
    FilledRun whole = RunInto(args, INT_MAX);
    ASSERT_EQ(whole.status, 0) << args[0] << " " << whole.err;
    ASSERT_GT(whole.writes, 0) << args[0];
    for (int n = 1; n <= whole.writes; ++n) {
      FilledRun run = RunInto(args, n);
      EXPECT_EQ(run.status, 2) << args[0] << " failing from write " << n;
      EXPECT_EQ(run.err, "kvdata: cannot write the standard output (No space left on device)\n")
          << args[0] << " failing from write " << n;
    }
  }
  // The export stops at the first failed write instead of going on through the file (its rows go
  // out a few hundred kilobytes at a time).
  std::string larger = dir.path() + "/larger";
  ASSERT_EQ(Kvdata({"demo", larger, "--customers", "50", "--invoices", "3000", "--today", "2026-12-31"}).status, 0);
  ASSERT_GT(RunInto({"export", larger, "invoices"}, INT_MAX).writes, 2);
  EXPECT_EQ(RunInto({"export", larger, "invoices"}, 2).writes, 2);
}

#ifdef KVDATA_PROGRAM
// The real program with its standard output on /dev/full: the final flush and close fail too.
TEST(KvdataOutput, TheProgramOnDevFullSaysSoAndExitsTwo) {
  testing_support::TempDir dir;
  std::string data = dir.path() + "/demo";
  ASSERT_EQ(Kvdata({"demo", data, "--customers", "3", "--invoices", "4", "--today", "2026-12-31"}).status, 0);
  for (const char* what : {"invoices", "customers"}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    std::string errFile = dir.File("err.txt");
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = KVDATA_PROGRAM;
    std::vector<std::string> args = {program, "export", data, what};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 2) << what;
    EXPECT_EQ(dir.Read("err.txt"), "kvdata: cannot write the standard output (No space left on device)\n") << what;
  }
}
#endif

}  // namespace

// kvprint's PDF files when things go wrong: killed at a random moment, or with a disk that takes
// no more, the file named by -o (or a job file of --split) holds either its old content or a whole
// PDF, and no half-written file is left beside it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/job_marks.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/kvprint_support.h"
#include "tools/kvprint/file_batch.h"

namespace {

using testing_support::TempDir;

std::string LedgerJob(int pages) {
  std::string job;
  for (int page = 1; page <= pages; ++page) {
    job += "\x12\r\n\x1BP\r\nPAGE " + std::to_string(page) + "\r\n";
    for (int line = 0; line < 53; ++line) job += "\x0F" + std::string(132, static_cast<char>('A' + line % 26)) + "\r\n";
    job += "\x12\f";
  }
  return job;
}

// A whole PDF of kvprint: the header, and the trailer's end mark at the very end.
bool WholePdf(const std::string& bytes) {
  return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 6 && bytes.find("%%EOF", bytes.size() - 7) != std::string::npos;
}

std::vector<std::string> Leftovers(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != ".." && name[0] == '.') names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

// In the child: kvprint with the arguments, its output thrown away.
[[noreturn]] void RunKvprintQuietly(int report, const std::vector<std::string>& args) {
  ::close(report);
  std::vector<std::string> words = {kvprint_test::KvprintPath()};
  words.insert(words.end(), args.begin(), args.end());
  testing_support::ExecQuietly(words[0], words);
}

TEST(KvprintCrash, KilledAtRandomMomentsLeavesTheOldFileOrAWholeOne) {
  TempDir dir;
  dir.Write("LEDGER.PRN", LedgerJob(60));
  dir.Write("LPT1.PRN", LedgerJob(20) + "\x1B@" + LedgerJob(20) + "\x1B@" + LedgerJob(20) + "\x1B@");
  const std::string jobs = dir.Subdirectory("jobs");
  // How long a whole run takes here, so that the kills fall all over it.
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(kvprint_test::RunKvprint({dir.File("LEDGER.PRN"), "-o", dir.File("whole.pdf")}).status, 0);
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(20261231);
  int killed = 0;
  for (int round = 0; round < 16; ++round) {
    dir.Write("OUT.pdf", "the old file");
    ::unlink((jobs + "/LPT1-001.pdf").c_str());
    const bool split = round % 2 == 1;
    const std::vector<std::string> args = split ? std::vector<std::string>{"--split", dir.File("LPT1.PRN"), "-o", jobs}
                                                : std::vector<std::string>{dir.File("LEDGER.PRN"), "-o", dir.File("OUT.pdf")};
    testing_support::KilledChild child([&](int report) { RunKvprintQuietly(report, args); });
    ASSERT_TRUE(child.Started());
    const int status = child.KillAfter(std::chrono::microseconds(random() % (whole.count() + 1)));
    if (WIFSIGNALED(status)) ++killed;
    if (split) {
      for (const char* name : {"LPT1-001.pdf", "LPT1-002.pdf", "LPT1-003.pdf"}) {
        std::string bytes = dir.Read("jobs/" + std::string(name));
        EXPECT_TRUE(bytes.empty() || WholePdf(bytes)) << name << " in round " << round;
      }
    } else {
      std::string bytes = dir.Read("OUT.pdf");
      EXPECT_TRUE(bytes == "the old file" || WholePdf(bytes)) << "round " << round;
    }
    // A kill in the middle leaves kvprint's own half-written file, under its hidden name only.
    for (const std::string& name : Leftovers(dir.path())) ::unlink(dir.File(name).c_str());
    for (const std::string& name : Leftovers(jobs)) ::unlink((jobs + "/" + name).c_str());
  }
  EXPECT_GT(killed, 0) << "no run was killed while it worked";
}

TEST(KvprintCrash, DiskThatTakesNoMoreKeepsTheOldFileAndLeavesNothing) {
  TempDir dir;
  dir.Write("LEDGER.PRN", LedgerJob(30));
  dir.Write("OUT.pdf", "the old file");
  ::chmod(dir.File("OUT.pdf").c_str(), 0640);
  // Files of this run may not grow beyond 8 KB: a write beyond fails (EFBIG), as on a full disk.
  auto run = kvprint_test::RunCommand({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$1\" -o \"$2\"",
                                       kvprint_test::KvprintPath(), dir.File("LEDGER.PRN"), dir.File("OUT.pdf")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(dir.Read("OUT.pdf"), "the old file");
  EXPECT_TRUE(Leftovers(dir.path()).empty());

  // Written whole, the new file keeps the old one's mode.
  ASSERT_EQ(kvprint_test::RunKvprint({dir.File("LEDGER.PRN"), "-o", dir.File("OUT.pdf")}).status, 0);
  EXPECT_TRUE(WholePdf(dir.Read("OUT.pdf")));
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("OUT.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// --split forces its PDFs to disk together: a document that cannot be written (beyond the
// file-size limit of 40 KB, found at its last write or while it is drawn) ends the run, yet the one
// before it is whole on disk, named and listed, and none after it is: the failed one's old file
// keeps its content, no later PDF appears, nothing hidden is left.
TEST(KvprintCrash, SplitKeepsTheDocumentsBeforeOneThatFailsAndMakesNoneAfter) {
  for (int pages : {60, 200}) {  // a PDF of some 58 KB, written whole at its end; of some 175 KB
    SCOPED_TRACE(std::to_string(pages) + " pages");
    TempDir dir;
    const std::string first = "CLEARWATER POOLS\r\n\f";
    const std::string second = LedgerJob(pages);
    const std::string third = "BAKER\r\n\f";
    const uint64_t secondAt = first.size(), thirdAt = secondAt + second.size();
    platform::JobMarks marks{"20270104-094500", "Statements 2027-01-04",
                             {{0, "statement-00107-CLEARWATER"}, {secondAt, "statement-00108-SHAW"},
                              {thirdAt, "statement-00109-BAKER"}}};
    dir.Write("LPT1.PRN",
              first + second + third + platform::EncodeJobRecords(marks) + std::string(platform::kJobEndMark));
    const std::string out = dir.Subdirectory("out");
    dir.Write("out/20270104-statement-00108-SHAW.pdf", "the old file");
    auto run = kvprint_test::RunCommand({"/bin/bash", "-c", "ulimit -f 40; exec \"$0\" --split \"$1\" -o \"$2\"",
                                         kvprint_test::KvprintPath(), dir.File("LPT1.PRN"), out});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, out + "/20270104-statement-00107-CLEARWATER.pdf\n");
    EXPECT_TRUE(WholePdf(dir.Read("out/20270104-statement-00107-CLEARWATER.pdf")));
    EXPECT_EQ(dir.Read("out/20270104-statement-00108-SHAW.pdf"), "the old file");
    EXPECT_FALSE(dir.Exists("out/20270104-statement-00109-BAKER.pdf"));
    EXPECT_TRUE(Leftovers(out).empty());
  }
}

// The files of a batch get their names only when the batch is committed (when it is full, or at
// the end), all of them, in order, each reported then; a batch given up names none and leaves
// nothing.
TEST(KvprintCrash, FilesOfABatchAreNamedTogetherOnlyOnceCommitted) {
  TempDir dir;
  std::vector<std::string> named;
  auto add = [&](kvprint::FileBatch& batch, const std::string& name) {
    auto file = std::make_unique<kvprint::ReplacingFile>(dir.File(name));
    std::string why;
    ASSERT_TRUE(file->Open(why)) << why;
    ASSERT_TRUE(file->Write("PDF of " + name));
    ASSERT_TRUE(batch.Add(std::move(file), why)) << why;
  };
  {
    kvprint::FileBatch batch([&](const std::string& path) { named.push_back(path); }, 2);
    add(batch, "a.pdf");
    EXPECT_FALSE(dir.Exists("a.pdf")) << "named before its batch was on disk";
    add(batch, "b.pdf");
    EXPECT_EQ(named, (std::vector<std::string>{dir.File("a.pdf"), dir.File("b.pdf")}));
    EXPECT_EQ(dir.Read("a.pdf") + "|" + dir.Read("b.pdf"), "PDF of a.pdf|PDF of b.pdf");
    add(batch, "c.pdf");
    EXPECT_FALSE(dir.Exists("c.pdf"));
    std::string why;
    ASSERT_TRUE(batch.Commit(why)) << why;
    EXPECT_EQ(dir.Read("c.pdf"), "PDF of c.pdf");
    EXPECT_EQ(named.size(), 3u);
    add(batch, "d.pdf");
  }
  EXPECT_FALSE(dir.Exists("d.pdf")) << "a batch given up names nothing";
  EXPECT_EQ(named.size(), 3u);
  EXPECT_TRUE(Leftovers(dir.path()).empty());
}

TEST(KvprintCrash, OutputThroughALinkIsRefused) {
  TempDir dir;
  dir.Write("JOB.PRN", "x\f");
  dir.Write("target", "not to be touched");
  ASSERT_EQ(::symlink(dir.File("target").c_str(), dir.File("OUT.pdf").c_str()), 0);
  auto run = kvprint_test::RunKvprint({dir.File("JOB.PRN"), "-o", dir.File("OUT.pdf")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dir.Read("target"), "not to be touched");
}

}  // namespace

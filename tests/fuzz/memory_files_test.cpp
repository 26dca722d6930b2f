// The DOS files in memory that the fuzz targets run on, against the host's files of the test
// platform: the same calls give the same results and leave the same bytes, and a whole program
// (the reports program printing a ledger from record files whose indexes it builds) prints the same
// and leaves the same files on either.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "platform/test_platform.h"
#include "reports/report_main.h"
#include "store/directory/data_check.h"
#include "store/directory/demo_data.h"
#include "store/records/record_files.h"
#include "tests/support/memory_files.h"
#include "tests/support/temp_dir.h"
#include "tools/screens/screen_file.h"

namespace {

using testing_support::MemoryDisk;
using testing_support::MemoryFiles;
using testing_support::TempDir;

// A view of the text without a copy, so the text must outlive the call that takes it.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One step of a script of file calls, as the programs make them, and what it gave: the result,
// and what was read or found.
using Step = std::function<std::string(platform::Platform&)>;

// Error and data go into one string, so that a single comparison covers both.
std::string Result(int error, const std::string& also = {}) { return std::to_string(error) + " " + also; }

// The names are kept in the order found, so a different order counts as a difference, as does a
// different size.
std::string Found(platform::Platform& p, std::string_view pattern) {
  std::vector<platform::DirEntry> found;
  int error = p.FindFiles(pattern, found);
  std::string names;
  for (const platform::DirEntry& entry : found) names += entry.name + ":" + std::to_string(entry.size) + " ";
  return Result(error, names);
}

// Just the bytes reported as read are returned, so a short read shows as a shorter text and not as
// padding from the buffer.
std::string ReadAll(platform::Platform& p, int handle, uint32_t at, uint32_t count) {
  std::vector<uint8_t> buffer(count);
  uint32_t done = 0;
  int error = p.FileReadAt(handle, at, buffer, done);
  return Result(error, std::string(buffer.begin(), buffer.begin() + done));
}

// Runs one script on both platforms and compares the answers step by step. The host's run supplies
// the expected values; the error numbers noted beside some steps are not checked on their own.
TEST(MemoryFiles, FileCallsGiveWhatTheHostsFilesGive) {
  // The steps share these handles by reference, so they work only in the order listed: a stays
  // open on the first LIST.CTN, b is the new file until it is closed, and c reads the old file.
  // The second run sets them anew through its own create and open calls.
  int a = 0, b = 0, c = 0;
  const std::vector<Step> kScript = {
      [&](platform::Platform& p) { return Result(p.FileCreate("list.ctn", a)); },
      [&](platform::Platform& p) {
        uint32_t done = 0;
        // Writing 3 bytes at offset 10 of an empty file makes it 13 long, so the read of 40 that
        // follows comes back short.
        int error = p.FileWriteAt(a, 10, Bytes("TEN"), done);
        return Result(error, std::to_string(done));
      },
      [&](platform::Platform& p) { return ReadAll(p, a, 0, 40); },  // zeros before, short at the end
      [&](platform::Platform& p) { return ReadAll(p, a, 50, 4); },  // past the end: nothing
      [&](platform::Platform& p) {
        uint32_t length = 0;
        // FileTruncate is given no length: it cuts at the position set here, which leaves 5 of the
        // 13 bytes.
        p.FileSeek(a, 5);
        p.FileTruncate(a);
        int error = p.FileLength(a, length);
        return Result(error, std::to_string(length));
      },
      [&](platform::Platform& p) { return Result(p.FileCreateNew("LIST.CTN", b)); },  // taken: 80
      [&](platform::Platform& p) { return Result(p.FileCreateNew("LIST.$$$", b)); },
      [&](platform::Platform& p) {
        uint32_t done = 0;
        // The sizes in the later searches tell which file holds the name LIST.CTN: NEW LIST is 8
        // bytes, the truncated file 5.
        p.FileWrite(b, Bytes("NEW LIST"), done);
        return Result(p.FileClose(b));
      },
      [&](platform::Platform& p) { return Result(p.FileOpen("List.Ctn", platform::Access::kRead, c)); },
      [&](platform::Platform& p) { return Result(p.FileRename("LIST.$$$", "LIST.CTN")); },
      [&](platform::Platform& p) { return ReadAll(p, c, 0, 20); },  // the old file, through its handle
      [&](platform::Platform& p) {
        uint32_t done = 0;
        return Result(p.FileWrite(c, Bytes("X"), done));  // opened to read: denied
      },
      [&](platform::Platform& p) { return Found(p, "*.CTN"); },
      [&](platform::Platform& p) { return Found(p, "L*.*"); },
      [&](platform::Platform& p) { return Result(p.FileDelete("LIST.CTN")); },
      [&](platform::Platform& p) { return Result(p.FileDelete("LIST.CTN")); },  // 2
      [&](platform::Platform& p) { return Result(p.FileRename("NONE.DAT", "LIST.CTN")); },
      [&](platform::Platform& p) { return Result(p.FileOpen("..\\X.DAT", platform::Access::kRead, c)); },  // 3
      [&](platform::Platform& p) { return Result(p.FileOpen("A:X.DAT", platform::Access::kRead, c)); },    // 21
      [&](platform::Platform& p) { return Result(p.FileOpen("Q:X.DAT", platform::Access::kRead, c)); },    // 3
      [&](platform::Platform& p) { return Result(p.DriveReady('A'), std::to_string(p.DriveReady(0))); },
      [&](platform::Platform& p) { return Result(static_cast<int>(p.FileExists("LIST.CTN"))); },
  };
  std::vector<std::string> host, memory;
  {
    // Declared before the platform, so that it is destroyed after it: the directory is removed
    // once the platform that worked in it is gone. The disk in the next block comes first for the
    // same reason.
    TempDir dir;
    platform::TestOptions options;
    options.directory = dir.path();
    platform::TestPlatform platform(options);
    platform::ProgramScope scope(platform);
    for (const Step& step : kScript) host.push_back(step(platform));
  }
  {
    MemoryDisk disk;
    MemoryFiles<platform::TestPlatform> platform(disk, platform::TestOptions{});
    platform::ProgramScope scope(platform);
    for (const Step& step : kScript) memory.push_back(step(platform));
  }
  // Fatal on a mismatch, because the loop below indexes both vectors by the host's count.
  ASSERT_EQ(memory.size(), host.size());
  for (size_t i = 0; i < host.size(); ++i) EXPECT_EQ(memory[i], host[i]) << "step " << i + 1;
}

// The demo data's record files (a few customers and invoices) as bytes, made once.
const std::vector<std::pair<std::string, std::string>>& DemoRecordFiles() {
  // Built on the first call and then shared, so both runs of the reports program start from
  // identical bytes. The files are read into strings here because the directory goes when the
  // lambda returns.
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    TempDir dir;
    platform::TestOptions options;
    options.directory = dir.path();
    platform::TestPlatform maker(options);
    platform::ProgramScope scope(maker);
    store::DemoOptions demo;
    demo.customers = 6;
    demo.invoices = 30;
    // A fixed day, so that the records do not depend on when the test runs.
    demo.today = 19960315;
    store::DemoSummary summary;
    // The returned text is empty on success. The failure is added without ending the function,
    // since a fatal assertion cannot be used where a value must be returned.
    if (!store::WriteDemoRecords(demo, summary).empty()) ADD_FAILURE() << "no demo data";
    return std::vector<std::pair<std::string, std::string>>{{store::kCustomerFile, dir.Read(store::kCustomerFile)},
                                                             {store::kInvoiceFile, dir.Read(store::kInvoiceFile)}};
  }();
  return files;
}

// Gives the program the same records, screens, hand-off file and keys twice, first in a host
// directory and then in memory, and compares what it printed and the files it left.
TEST(MemoryFiles, TheReportsProgramPrintsTheSameAndLeavesTheSameFiles) {
  // The two record files are supplied; the five indexes are not, so any that turn up were built by
  // the run itself.
  const char* const kFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX"};
  const std::span<const uint8_t> screens = screens::ScreenFileBytes();
  const std::string handOff = "PRINT\r\n12\r\nMM/DD/YY\r\n";
  const std::string keys = "I1{Enter}";  // the ledger of all invoices; the keys then run out

  // Kept outside the block, because the host's directory is removed at its end.
  std::string hostPrinted;
  std::vector<std::string> hostFiles;
  {
    TempDir dir;
    for (const auto& [name, bytes] : DemoRecordFiles()) dir.Write(name, bytes);
    dir.Write("SCREENS.OVL", std::string(screens.begin(), screens.end()));
    dir.Write("RUNWHAT.DAT", handOff);
    platform::TestOptions options;
    options.directory = dir.path();
    platform::TestPlatform host(options);
    host.Type(keys);
    common::RunProgram(host, control::ReportMain);
    hostPrinted = host.printed;
    // A missing file is noted as (none), so a file that just one of the runs leaves behind shows
    // up as a difference.
    for (const char* name : kFiles) hostFiles.push_back(dir.Exists(name) ? dir.Read(name) : "(none)");
  }
  // The disk is filled before the program starts and must outlive the platform over it, as it is
  // read again after the run.
  MemoryDisk disk;
  for (const auto& [name, bytes] : DemoRecordFiles()) disk.Put(name, bytes);
  disk.Put("SCREENS.OVL", screens);
  disk.Put("RUNWHAT.DAT", handOff);
  MemoryFiles<platform::TestPlatform> memory(disk, platform::TestOptions{});
  memory.Type(keys);
  common::RunProgram(memory, control::ReportMain);
  // Without this, two runs that printed nothing would pass as equal.
  EXPECT_FALSE(hostPrinted.empty());
  EXPECT_EQ(memory.printed, hostPrinted);
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    EXPECT_EQ(disk.Has(kFiles[i]) ? disk.Get(kFiles[i]) : "(none)", hostFiles[i]) << kFiles[i];
  }
  // The hand-off file is not in the compared list, so its removal is checked separately.
  EXPECT_FALSE(disk.Has("RUNWHAT.DAT")) << "the hand-off file is taken";
}

}  // namespace

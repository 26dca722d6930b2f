// The reconfigure program over a data directory and a diskette drive A: whose disk can be made to
// fail: the data files as the demo data makes them, their bytes read back as groups (a record file
// with its indexes), and the store's check of the whole directory.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"
#include "platform/test_platform.h"
#include "reconfigure/cnf_kv36.h"
#include "store/directory/data_check.h"
#include "store/directory/demo_data.h"
#include "store/directory/reindex.h"
#include "store/directory/settle_directory.h"
#include "tests/support/failing_writes.h"
#include "tests/support/temp_dir.h"

namespace reconfigure_test {

// A test platform whose Nth write fails (a full disk), that counts the writes, whose current drive
// and drive check can be set, whose drive A: can be write-protected and one of whose files can be
// read-only.
class DiskettePlatform : public testing_support::FailingWritePlatform {
 public:
  using testing_support::FailingWritePlatform::FailingWritePlatform;

  char currentDrive = 'C';
  int driveResult = -1;  // when 0 or more: what every drive check gives

  // A drive whose disk takes no new file (write-protected, or a directory the user may not write).
  char writeProtected = 0;
  int FileCreateNew(std::string_view name, int& handle) override {
    if (writeProtected != 0 && name.size() > 2 && name[0] == writeProtected && name[1] == ':') {
      return platform::kAccessDenied;
    }
    return TestPlatform::FileCreateNew(name, handle);
  }
  // A file of the data directory that this user may not write.
  std::string readOnlyFile;
  int GetFileAttributes(std::string_view name, int& attributes) override {
    int error = TestPlatform::GetFileAttributes(name, attributes);
    if (error == platform::kOk && name == readOnlyFile) attributes |= platform::kAttrReadOnly;
    return error;
  }
  // When set: asked at every pause, and true there ends the program from outside (its terminal
  // closed), as a real terminal may at any pause.
  std::function<bool()> hangUpAtPause;
  void WaitTicks(uint32_t count) override {
    if (hangUpAtPause && hangUpAtPause()) throw platform::HangUp{128 + 1};
    FailingWritePlatform::WaitTicks(count);
  }
  char CurrentDrive() override { return currentDrive; }
  int DriveReady(char drive) override { return driveResult >= 0 ? driveResult : TestPlatform::DriveReady(drive); }
};

// The data directory (C:) and the directory of drive A:, made only when asked for (a drive
// without its directory is not ready).
class BackupSession {
 public:
  explicit BackupSession(bool driveAReady = true) : host(Options()), scope_(host) {
    if (driveAReady) std::filesystem::create_directory(DriveA());
    common::ResetProgramState();
  }

  testing_support::TempDir dir;
  testing_support::TempDir diskettes;
  DiskettePlatform host;

  // The host directory of drive A:.
  std::string DriveA() const { return diskettes.path() + "/A"; }
  std::string ReadA(std::string_view name) const { return diskettes.Read("A/" + std::string(name)); }

  // The demo data's record files (seed gives another set) and their indexes, written before the
  // program runs; none of it counts as the program's writes.
  void WriteDataFiles(uint32_t seed) {
    platform::TestPlatform setup(Options());
    platform::ProgramScope scope(setup);
    store::DemoOptions demo;
    demo.customers = 8;
    demo.invoices = 16;
    demo.seed = seed;
    demo.today = 19960315;
    store::DemoSummary summary;
    if (!store::WriteDemoRecords(demo, summary).empty() || !store::RebuildIndexFiles().done) {
      throw std::runtime_error("cannot write the demo data");
    }
  }

  void Run(std::string_view keys) {
    host.Type(keys);
    common::RunProgram(host, reconfigure::ReconfigureMain);
  }

  // The data directory as the next program of the suite finds it: what a program stopped half way
  // left is put right first. Empty when that succeeded, else why not.
  std::string Settle() {
    platform::TestPlatform settler(Options());
    platform::ProgramScope scope(settler);
    store::SettleResult settled = store::SettleDataDirectory();
    return settled.leftovers.failure + (settled.save.done() ? "" : settled.save.failure);
  }

  // The problems the store's check finds in the data directory (none: the files are sound).
  std::vector<std::string> Problems() {
    platform::TestPlatform checker(Options());
    platform::ProgramScope scope(checker);
    return store::CheckDataFiles().problems;
  }

 private:
  platform::TestOptions Options() const {
    platform::TestOptions options;
    options.directory = dir.path();
    options.driveA = DriveA();
    return options;
  }

  platform::ProgramScope scope_;
};

// The customer file with its two indexes, and the invoice file with its three.
inline const std::vector<std::string> kCustomerGroup{"CUSTOMER.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX"};
inline const std::vector<std::string> kInvoiceGroup{"INVOICE.REC", "INVNAME.NDX", "INVNUMB.NDX", "ACCREC.NDX"};

inline std::string GroupBytes(const testing_support::TempDir& dir, const std::vector<std::string>& group) {
  std::string bytes;
  for (const std::string& name : group) bytes += name + "=" + dir.Read(name) + "\n";
  return bytes;
}

// Every file of a directory, by name.
inline std::vector<std::string> FileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The data files of seed 1 in the data directory dir; those of seed 2 as the .BAK copies and on
// drive A: (driveA, the host directory, when not empty). They are made once and written again as
// plain bytes each time.
inline void WriteBackupFixture(const testing_support::TempDir& dir, const std::string& driveA) {
  struct Made {
    std::vector<std::pair<std::string, std::string>> data, driveA;
  };
  static const Made kMade = [] {
    BackupSession maker;
    maker.WriteDataFiles(2);
    Made made;
    for (const char* name : {"CUSTOMER.REC", "INVOICE.REC"}) made.driveA.emplace_back(name, maker.dir.Read(name));
    made.data.emplace_back("CUSTOMER.BAK", maker.dir.Read("CUSTOMER.REC"));
    made.data.emplace_back("INVOICE.BAK", maker.dir.Read("INVOICE.REC"));
    maker.WriteDataFiles(1);
    for (const std::string& name : FileNames(maker.dir.path())) {
      if (!name.ends_with(".BAK")) made.data.emplace_back(name, maker.dir.Read(name));
    }
    return made;
  }();
  for (const auto& [name, bytes] : kMade.data) dir.Write(name, bytes);
  if (driveA.empty()) return;
  for (const auto& [name, bytes] : kMade.driveA) std::ofstream(driveA + "/" + name, std::ios::binary) << bytes;
}

}  // namespace reconfigure_test

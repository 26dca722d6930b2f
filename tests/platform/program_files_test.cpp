// The programs' own files: an overlay that the data directory does not hold is read from beside
// the program or from ../share/miro-plus/, and nothing but reading ever goes there.
#include "platform/program_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_disk.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

// An installed tree: bin/ with the programs, share/miro-plus/, a data directory and drive A:.
struct InstalledTree {
  TempDir root;
  std::string bin = root.Subdirectory("bin");
  std::string share = root.Subdirectory("share/miro-plus");
  std::string data = root.Subdirectory("data");
  std::string driveA = root.Subdirectory("a");
  HostDisk disk{DriveMap{data, driveA, {}, ProgramFileDirectories(bin)}};
  void Put(const std::string& directory, const std::string& name, const std::string& bytes) const {
    root.Write(directory.substr(root.path().size() + 1) + "/" + name, bytes);
  }
  // What reading the DOS name gives: the file's bytes, or "error N".
  std::string ReadAll(std::string_view name) {
    int handle = -1;
    if (int error = disk.Open(name, Access::kRead, handle)) return "error " + std::to_string(error);
    std::vector<uint8_t> buffer(64);
    uint32_t done = 0;
    disk.Read(handle, buffer, done);
    disk.Close(handle);
    return std::string(buffer.begin(), buffer.begin() + done);
  }
};

TEST(ProgramFiles, SearchedBesideTheProgramThenInItsShareDirectory) {
  EXPECT_EQ(ProgramFileDirectories("/usr/bin"), (std::vector<std::string>{"/usr/bin", "/usr/share/miro-plus"}));
  EXPECT_EQ(ProgramFileDirectories("/opt/p/bin/"), (std::vector<std::string>{"/opt/p/bin/", "/opt/p/share/miro-plus"}));
  EXPECT_TRUE(ProgramFileDirectories("").empty());
}

TEST(ProgramFiles, AnOverlayMissingFromTheDataDirectoryIsReadFromTheProgramsFiles) {
  const struct {
    const char* name;
    const char* inData;   // the file of that name in each place; nullptr for none
    const char* inBin;
    const char* inShare;
    const char* asked;    // the DOS name opened
    const char* read;     // what reading it gives
  } kCases[] = {
      {"SCREENS.OVL", "data", nullptr, "share", "SCREENS.OVL", "data"},
      {"SCREENS.OVL", nullptr, nullptr, "share", "SCREENS.OVL", "share"},
      {"SCREENS.OVL", nullptr, "bin", "share", "SCREENS.OVL", "bin"},
      {"screens.ovl", nullptr, nullptr, "share", "C:\\SCREENS.OVL", "share"},
      {"SCREENS.OVL", nullptr, nullptr, nullptr, "SCREENS.OVL", "error 2"},
      {"KV.CNF", nullptr, "bin", "share", "KV.CNF", "error 2"},
      {"SCREENS.OVL", nullptr, "bin", "share", "A:SCREENS.OVL", "error 2"},
  };
  for (const auto& c : kCases) {
    InstalledTree tree;
    if (c.inData) tree.Put(tree.data, c.name, c.inData);
    if (c.inBin) tree.Put(tree.bin, c.name, c.inBin);
    if (c.inShare) tree.Put(tree.share, c.name, c.inShare);
    EXPECT_EQ(tree.ReadAll(c.asked), c.read) << c.asked << " read as " << c.read;
    EXPECT_EQ(tree.disk.Exists(c.asked), std::string(c.read) != "error 2") << c.asked << " read as " << c.read;
  }
}

TEST(ProgramFiles, OnlyReadingGoesToTheProgramsFiles) {
  InstalledTree tree;
  tree.Put(tree.share, "SCREENS.OVL", "share");
  for (Access access : {Access::kWrite, Access::kReadWrite}) {
    int handle = -1;
    EXPECT_EQ(tree.disk.Open("SCREENS.OVL", access, handle), kFileNotFound) << static_cast<int>(access);
  }
  EXPECT_EQ(tree.disk.Delete("SCREENS.OVL"), kFileNotFound);
  int handle = -1;
  ASSERT_EQ(tree.disk.Create("SCREENS.OVL", handle), kOk);
  std::vector<uint8_t> bytes{'n', 'e', 'w'};
  uint32_t done = 0;
  tree.disk.Write(handle, bytes, done);
  tree.disk.Close(handle);
  EXPECT_EQ(tree.ReadAll("SCREENS.OVL"), "new");
  EXPECT_EQ(tree.root.Read("share/miro-plus/SCREENS.OVL"), "share");
  EXPECT_EQ(tree.root.Read("data/SCREENS.OVL"), "new");
}

}  // namespace
}  // namespace platform

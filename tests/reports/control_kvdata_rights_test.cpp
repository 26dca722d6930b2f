// Data files kept private stay private: kvdata reindex, kvdata import and a packing-list save
// replace files without widening their rights; a pipe in place of a data file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "packing/list_files.h"
#include "packing/packing_state.h"
#include "tests/support/session.h"
#include "tools/kvdata/kvdata.h"

namespace {

using testing_support::Session;
using testing_support::TempDir;

// Runs the tool in the test's own process with its input files held in memory. Both out and err
// are overwritten by the next Run, so an export has to be copied into files before another command
// is given.
struct Kvdata {
  std::map<std::string, std::string> files;  // what --customers and --invoices name
  std::string out, err;
  int Run(const std::vector<std::string>& args) {
    std::ostringstream outText, errText;
    kvdata::Host host;
    host.openFile = [this](const std::string& path) -> std::unique_ptr<store::TextSource> {
      auto found = files.find(path);
      if (found == files.end()) return nullptr;
      return store::HeldText(found->second);
    };
    // The temporary directory already exists and nothing else uses it, so making and locking it
    // simply report success.
    host.makeDirectory = [](const std::string&) { return true; };
    host.lockDirectory = [](const std::string&, std::string&) { return true; };
    alarm(20);  // a file service that waited on a pipe would hang: end the test instead
    int status = kvdata::RunKvdata(args, outText, errText, host);
    alarm(0);
    out = outText.str();
    err = errText.str();
    return status;
  }
};

// The mask drops the file type bits and keeps the permission bits, so the result compares directly
// with a value such as 0600. If stat fails, the zeroed struct yields 0.
mode_t ModeOf(const TempDir& dir, const char* name) {
  struct stat st {};
  EXPECT_EQ(::stat(dir.File(name).c_str(), &st), 0) << name;
  return st.st_mode & 07777;
}

const char* const kDataFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                  "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX"};

TEST(KvdataRights, ReindexAndImportKeepTheModeOfEveryFileTheyReplace) {
  TempDir demo;
  Kvdata tool;
  ASSERT_EQ(tool.Run({"demo", demo.path(), "--customers", "20", "--invoices", "40"}), 0) << tool.err;
  ASSERT_EQ(tool.Run({"export", demo.path(), "customers"}), 0) << tool.err;
  tool.files["customers.csv"] = tool.out;
  ASSERT_EQ(tool.Run({"export", demo.path(), "invoices"}), 0) << tool.err;
  tool.files["invoices.csv"] = tool.out;

  // ACCREC.NDX gets 0640 while the others have 0600, so a reindex that gave one fixed mode to its
  // files would be caught.
  for (const char* name : kDataFiles) ::chmod(demo.File(name).c_str(), 0600);
  ::chmod(demo.File("ACCREC.NDX").c_str(), 0640);
  ASSERT_EQ(tool.Run({"reindex", demo.path()}), 0) << tool.err;
  for (const char* name : kDataFiles) {
    EXPECT_EQ(ModeOf(demo, name), std::string(name) == "ACCREC.NDX" ? 0640u : 0600u) << "reindex: " << name;
  }

  TempDir fresh;
  ASSERT_EQ(tool.Run({"init", fresh.path()}), 0) << tool.err;
  // A file newly created under a common umask would be 0644, so 0600 shows whether the import
  // carried the old mode over.
  for (const char* name : kDataFiles) ::chmod(fresh.File(name).c_str(), 0600);
  ASSERT_EQ(tool.Run({"import", fresh.path(), "--customers", "customers.csv", "--invoices", "invoices.csv"}), 0)
      << tool.err;
  // Proves that the import really wrote the records: 40 invoices of 804 bytes are 32160, and the
  // header record makes the file larger. Without this, an import that did nothing would pass the
  // mode check.
  EXPECT_GT(std::filesystem::file_size(fresh.File("INVOICE.REC")), 804u * 40);
  for (const char* name : kDataFiles) EXPECT_EQ(ModeOf(fresh, name), 0600u) << "import: " << name;
}

TEST(KvdataRights, APipeInPlaceOfADataFileIsRefusedAtOnce) {
  for (const char* name : {"CUSTOMER.REC", "INVOICE.REC"}) {
    TempDir dir;
    Kvdata tool;
    ASSERT_EQ(tool.Run({"init", dir.path()}), 0) << tool.err;
    std::filesystem::remove(dir.File(name));
    ASSERT_EQ(::mkfifo(dir.File(name).c_str(), 0644), 0);
    // Both output streams are searched together, since this part asks that the file and the error
    // are named, not where.
    for (const char* command : {"check", "reindex"}) {
      EXPECT_EQ(tool.Run({command, dir.path()}), 1) << command << " " << name;
      const std::string said = tool.out + tool.err;
      EXPECT_NE(said.find(name), std::string::npos) << command << ": " << said;
      EXPECT_NE(said.find("error 5"), std::string::npos) << command << ": " << said;
    }
    // The loop ended with reindex, which replaced the text in out, so check runs once more before
    // its exact line is looked for.
    EXPECT_EQ(tool.Run({"check", dir.path()}), 1);
    EXPECT_NE(tool.out.find(std::string(name) + ": cannot be read (error 5: Not A File)"), std::string::npos) << tool.out;
  }
}

TEST(PackingListRights, ASaveKeepsTheListsMode) {
  Session session;
  session.dir.Write("MAY.CTN", std::string(48, ' '));
  ::chmod(session.dir.File("MAY.CTN").c_str(), 0600);
  bool saved = false;
  session.Run([&] {
    packing::ResetPackingState();
    packing::ListFileName = "MAY.CTN";
    packing::LoadPackingList();
    packing::Line(1).LineDesc = "BOLTS" + std::string(31, ' ');
    saved = packing::SavePackingList();
  });
  // A save that did nothing would also leave the mode at 0600. The result and the text found in
  // the file show that the list was written.
  EXPECT_TRUE(saved);
  EXPECT_EQ(session.dir.Read("MAY.CTN").substr(4, 5), "BOLTS");
  EXPECT_EQ(ModeOf(session.dir, "MAY.CTN"), 0600u);
}

}  // namespace

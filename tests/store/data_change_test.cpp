// One change of the data files through ApplyDataChange: customer records alone, two records of one
// file, keys checked before anything is written, and what the next start does with a change whose
// write failed.
#include "store/billing/data_change.h"

#include <gtest/gtest.h>

#include "platform/batch_platform.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/store/record_fixture.h"
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include "store/records/record_limits.h"

namespace {

std::vector<uint8_t> Record(const store::CustomerRecord& customer) {
  const store::CustomerBytes bytes = store::EncodeCustomerRecord(customer);
  return {bytes.begin(), bytes.end()};
}

// Two customers (records 2 and 3) and one invoice, indexed, with the data files open.
struct Directory {
  testing_support::TempDir dir;
  platform::BatchPlatform batch{dir.path()};
  platform::ProgramScope scope{batch};
  store::CustomerRecord smith = store_testing::Customer(27, "SMITH", "JOHN");
  store::CustomerRecord jones = store_testing::Customer(31, "JONES", "MARY");
  Directory() {
    store_testing::WriteCustomers(dir, {smith, jones});
    store_testing::WriteInvoices(dir, {store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210)});
    EXPECT_TRUE(store::RebuildIndexFiles().done);
    Open();
  }
  ~Directory() { Close(); }
  void Open() {
    store::ResetStoreState();
    store::ResetSaveJournal();
    ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
  }
  void Close() {
    store::CheckpointSaveJournal();
    store::CloseDataFiles();
  }
  std::string Files() const {
    std::string all;
    for (const char* name : {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX", "INVNAME.NDX",
                             "INVNUMB.NDX", "ACCREC.NDX"}) {
      all += dir.Read(name);
    }
    return all;
  }
};

int32_t Find(store::IndexFile& index, const std::string& key) {
  int32_t record = -1;
  return store::IndexFind(index, key, record) == store::kIndexOk ? record : -1;
}

std::vector<std::string> Problems() { return store::CheckDataFiles().problems; }

TEST(DataChange, ACustomerRenamedAndANewCustomerInOneChange) {
  Directory data;
  store::CustomerRecord renamed = data.smith;
  renamed.CustLastName = "SMYTHE";
  store::CustomerRecord added = store_testing::Customer(40, "BROWN", "ANN");
  store::DataChange change;
  change.records = {{store::kCustomerFile, 2, Record(renamed)}, {store::kCustomerFile, 99, Record(added)}};
  change.keys = {{store::kCustNameFile, false, 2, store::CustomerNameKey(data.smith)},
                 {store::kCustNameFile, true, 2, store::CustomerNameKey(renamed)},
                 {store::kCustNameFile, true, 4, store::CustomerNameKey(added)},
                 {store::kCustNumbFile, true, 4, store::NumberKeyOf(40)}};
  const store::ChangeResult result = store::ApplyDataChange(change, "CUSTOMER");
  ASSERT_TRUE(result.ok()) << result.stage << " " << result.status;
  EXPECT_EQ(result.recordNumbers, (std::vector<int32_t>{2, 4})) << "the append became record 4";
  EXPECT_EQ(store::CustomerRecordCount(), 4);
  EXPECT_EQ(Find(store::CustNameIndex, store::CustomerNameKey(renamed)), 2) << "searches see the change";
  EXPECT_EQ(Find(store::CustNameIndex, store::CustomerNameKey(data.smith)), -1);
  EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile)) << "until the checkpoint";
  data.Close();
  EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
  EXPECT_EQ(data.dir.Read("CUSTOMER.REC").substr(268, 268), store_testing::Bytes(renamed));
  EXPECT_EQ(data.dir.Read("CUSTOMER.REC").substr(3 * 268), store_testing::Bytes(added));
  const std::vector<std::string> problems = Problems();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(DataChange, AKeyThatCannotBeMadeRefusesTheChangeBeforeAnyWrite) {
  const struct {
    const char* what;
    store::KeyChange key;
    int status;
  } kCases[] = {
      {"an insert of a key that is there", {store::kCustNumbFile, true, 3, store::NumberKeyOf(31)}, store::kDuplicateKey},
      {"a delete of a key that is not there", {store::kCustNumbFile, false, 3, store::NumberKeyOf(77)}, store::kKeyNotFound},
      {"a delete of a key of another record", {store::kCustNumbFile, false, 2, store::NumberKeyOf(31)}, store::kKeyNotFound},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Directory data;
    const std::string before = data.Files();
    store::CustomerRecord changed = data.jones;
    changed.CustTotalBusiness = 5;
    store::DataChange change;
    change.records = {{store::kCustomerFile, 3, Record(changed)}};
    // A first key change that can be made, in the same index: it must not stay either.
    change.keys = {{store::kCustNumbFile, true, 3, store::NumberKeyOf(55)}, c.key};
    const store::ChangeResult result = store::ApplyDataChange(change, "CUSTOMER", {{}, {"(SaveData 1)", "(SaveData 2)"}});
    EXPECT_EQ(result.status, c.status);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.journalFailed);
    EXPECT_EQ(result.stage, "CUSTOMER(SaveData 2)");
    EXPECT_EQ(Find(store::CustNumbIndex, store::NumberKeyOf(55)), -1) << "the first key is gone again";
    EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
    data.Close();
    EXPECT_TRUE(data.Files() == before) << "nothing written";
  }
}

TEST(DataChange, AChangeWhoseWriteFailedIsUndoneAtTheNextStart) {
  Directory data;
  const std::string before = data.Files();
  store::CustomerRecord changed = data.jones;
  changed.CustLastName = "JONES-HILL";
  store::DataChange change;
  change.records = {{store::kCustomerFile, 3, Record(changed)}};
  change.keys = {{store::kCustNameFile, false, 3, store::CustomerNameKey(data.jones)},
                 {store::kCustNameFile, true, 3, store::CustomerNameKey(changed)}};
  ASSERT_TRUE(store::ApplyDataChange(change, "CUSTOMER").ok());
  // The program's entry is marked failed, as the read/write error screen leaves it.
  store::SaveEntryFailed();  // after a completed change this changes nothing
  data.Close();
  const std::string after = data.Files();
  ASSERT_TRUE(after != before);

  // A second change, stopped as by a failed write: the next start undoes it and keeps the first.
  data.Open();
  store::CustomerRecord again = changed;
  again.CustTotalBusiness = 99;
  change.records = {{store::kCustomerFile, 3, Record(again)}};
  change.keys.clear();
  ASSERT_TRUE(store::ApplyDataChange(change, "CUSTOMER").ok());
  ASSERT_EQ(store::JournalStoppedChange(change), 0);
  data.Close();
  EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile));
  EXPECT_TRUE(store::LeftoverSaveJournal().find("undoes the change of customer record 3, which was cut short") !=
              std::string::npos)
      << store::LeftoverSaveJournal();
  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kUndone);
  EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
  EXPECT_TRUE(data.Files() != after) << "the second change stays: it was complete before the stopped one";
  const std::vector<std::string> problems = Problems();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A record file at its largest takes no record past its end: the change is refused before any write,
// never written over the last record (the file's count stops growing there).
TEST(DataChange, ARecordFileAtItsLargestRefusesAnotherRecord) {
  struct Case {
    const char* file;
    int64_t fullLength;
    size_t recordLength;
  };
  const Case kCases[] = {
      {"INVOICE.REC", int64_t{store::kMostInvoiceRecords} * store::kInvoiceRecordSize, store::kInvoiceRecordSize},
      {"CUSTOMER.REC", int64_t{store::kMostCustomerRecords} * store::kCustomerRecordSize, store::kCustomerRecordSize},
  };
  for (const Case& c : kCases) {
    Directory d;
    // A sparse file as long as the file may grow: no disk space taken.
    ASSERT_EQ(::truncate(d.dir.File(c.file).c_str(), c.fullLength), 0) << c.file;
    store::DataChange change;
    change.records.push_back({c.file, 0x7FFFFFFF, std::vector<uint8_t>(c.recordLength, ' ')});
    const store::ChangeResult result = store::ApplyDataChange(change, "TEST");
    EXPECT_FALSE(result.ok()) << c.file;
    EXPECT_TRUE(result.fileFull) << c.file;
    EXPECT_FALSE(result.written) << c.file;
    d.Close();
    EXPECT_FALSE(d.dir.Exists("INVOICE.SVJ")) << c.file;
    int64_t length = -1;
    if (FILE* f = std::fopen(d.dir.File(c.file).c_str(), "rb")) {
      std::fseek(f, 0, SEEK_END);
      length = std::ftell(f);
      std::fclose(f);
    }
    EXPECT_EQ(length, c.fullLength) << c.file;
    d.Open();
  }
}

}  // namespace

// A record file whose length cannot be had at the next start is not taken for a shorter one: the
// journal is not dropped as one of other files but stays, with its undo, for a start that can read.
TEST(DataChange, ARecordFileWhoseLengthCannotBeHadKeepsTheJournal) {
  Directory data;
  store::CustomerRecord changed = data.jones;
  changed.CustTotalBusiness = 99;
  store::DataChange change;
  change.records = {{store::kCustomerFile, 3, Record(changed)}};
  ASSERT_EQ(store::JournalStoppedChange(change), 0);
  data.Close();

  struct NoLength : platform::BatchPlatform {
    using BatchPlatform::BatchPlatform;
    int customers = -1;
    int FileOpen(std::string_view name, platform::Access access, int& handle) override {
      const int error = BatchPlatform::FileOpen(name, access, handle);
      if (error == 0 && name == store::kCustomerFile) customers = handle;
      return error;
    }
    int FileLength(int handle, uint32_t& length) override {
      return handle == customers ? 5 : BatchPlatform::FileLength(handle, length);
    }
  } failing{data.dir.path()};
  platform::ProgramScope scope{failing};
  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kFailed);
  EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile));
}

// The save journal INVOICE.SVJ: its bytes, and what the next start does with one that a save left
// behind: undo a save cut short after any of its steps, only delete a complete or half-written
// journal, and never write files that the journal does not belong to. kvdata check reports it.
#include "store/billing/save_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "platform/batch_platform.h"
#include "platform/dos_errors.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"
#include "tests/support/failing_writes.h"
#include "tests/support/temp_dir.h"
#include "tools/kvdata/kvdata.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

std::string Text(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
  return std::string(reinterpret_cast<const char*>(&bytes[at]), width);
}

TEST(SaveJournal, LayoutBothWays) {
  store::SaveJournal journal;
  journal.invoice = {"INVOICE.REC", 6, 4020, 0x11223344, std::vector<uint8_t>(804, 0), std::vector<uint8_t>(804, 'N')};
  journal.customer = store::RecordChange{
      "CUSTOMER.REC", 2, 804, 0x55667788, std::vector<uint8_t>(268, 'o'), std::vector<uint8_t>(268, 'n')};
  journal.keys = {{"INVNAME.NDX", false, 6, std::string(34, 'E')},
                  {"INVNUMB.NDX", true, 6, std::string("\x2A\0\0\0", 4)}};
  const std::vector<uint8_t> bytes = store::EncodeSaveJournal(journal);
  ASSERT_EQ(bytes.size(), 2216u + 2 * 56);
  EXPECT_EQ(Text(bytes, 0, 4), "SVJ1");
  EXPECT_EQ(U32(bytes, 4), store::kSaveBegun);
  EXPECT_EQ(U32(bytes, 8), bytes.size());
  EXPECT_EQ(U32(bytes, 12), store::RecordCheck(std::span<const uint8_t>(bytes).subspan(16)));
  EXPECT_EQ(Text(bytes, 16, 12), "INVOICE.REC ");
  EXPECT_EQ(U32(bytes, 28), 6u);
  EXPECT_EQ(U32(bytes, 32), 4020u);
  EXPECT_EQ(U32(bytes, 36), 0x11223344u);
  EXPECT_EQ(bytes[40], 0);
  EXPECT_EQ(bytes[40 + 804], 'N');
  EXPECT_EQ(U32(bytes, 1648), 1u);
  EXPECT_EQ(Text(bytes, 1652, 12), "CUSTOMER.REC");
  EXPECT_EQ(U32(bytes, 1664), 2u);
  EXPECT_EQ(U32(bytes, 1672), 0x55667788u);
  EXPECT_EQ(bytes[1676], 'o');
  EXPECT_EQ(bytes[1676 + 268], 'n');
  EXPECT_EQ(U32(bytes, 2212), 2u);
  EXPECT_EQ(Text(bytes, 2216, 12), "INVNAME.NDX ");
  EXPECT_EQ(bytes[2228], 2) << "deleted";
  EXPECT_EQ(bytes[2229], 34);
  EXPECT_EQ(U32(bytes, 2232), 6u);
  EXPECT_EQ(Text(bytes, 2236, 34), std::string(34, 'E'));
  EXPECT_EQ(bytes[2272 + 12], 1) << "inserted";
  EXPECT_EQ(bytes[2272 + 13], 4);
  EXPECT_EQ(U32(bytes, 2272 + 20), 42u);
  EXPECT_EQ(bytes[2272 + 24], 0) << "zero bytes after the key length";

  EXPECT_EQ(store::DecodeSaveJournal(bytes), journal);
  // A journal cut short, or with any byte changed, is none.
  EXPECT_FALSE(store::DecodeSaveJournal(std::span<const uint8_t>(bytes).first(bytes.size() - 1)));
  for (size_t at : {size_t{0}, size_t{20}, size_t{900}, size_t{2240}}) {
    std::vector<uint8_t> changed = bytes;
    changed[at] ^= 1;
    EXPECT_FALSE(store::DecodeSaveJournal(changed)) << "byte " << at;
  }
  // A journal is entries back to back; one cut short ends it.
  store::SaveJournal second = journal;
  second.keys.pop_back();
  std::vector<uint8_t> file = bytes;
  const std::vector<uint8_t> more = store::EncodeSaveJournal(second);
  file.insert(file.end(), more.begin(), more.end());
  file.insert(file.end(), bytes.begin(), bytes.end() - 10);
  EXPECT_EQ(store::DecodeSaveJournalEntries(file), (std::vector<store::SaveJournal>{journal, second}));
}

// A data directory on the batch platform: two customers and two invoices with their indexes.
struct Directory {
  testing_support::TempDir dir;
  platform::BatchPlatform batch{dir.path()};
  platform::ProgramScope scope{batch};
  Directory() {
    store::CustomerRecord smith = store_testing::Customer(27, "SMITH", "JOHN");
    smith.CustTotalBusiness = 1000;
    store_testing::WriteCustomers(dir, {smith, store_testing::Customer(31, "JONES", "MARY")});
    store_testing::WriteInvoices(dir, {store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210),
                                       store_testing::Invoice(101, 31, "JONES, MARY", 19960211, 19960301)});
    EXPECT_TRUE(store::RebuildIndexFiles().done);
  }
  std::string Records() const { return dir.Read("CUSTOMER.REC") + dir.Read("INVOICE.REC"); }
};

// A save of a new unpaid invoice (number) for customer 27 as the next record, journalled, then
// stopped after the given number of its steps as by a kill; done: it went on to its end.
void Save(int32_t number, int steps, bool done = false) {
  store::InvoiceBuffer = store_testing::Invoice(number, 27, "SMITH, JOHN", 19960315);
  store::InvoiceBuffer.InvTotal = 2500;
  store::InvoiceRecNo = store::InvoiceRecordCount() + 1;
  const int32_t record = store::InvoiceRecNo;
  store::MakeInvoiceKeys();
  store::NumberKey = store::NumberKeyOf(27);
  store::FindCustomerByNumber();
  ASSERT_EQ(store::FileStatus, 0);
  store::AddInvoiceToCustomer(store::CustomerBuffer, store::InvoiceBuffer);
  store::MakeInvoiceKeys();

  store::SaveJournal journal;
  ASSERT_EQ(store::CaptureRecordChange(store::kInvoiceFile, record, store::EncodeInvoiceRecord(store::InvoiceBuffer),
                                       journal.invoice),
            0);
  journal.customer.emplace();
  ASSERT_EQ(store::CaptureRecordChange(store::kCustomerFile, store::CustomerRecNo,
                                       store::EncodeCustomerRecord(store::CustomerBuffer), *journal.customer),
            0);
  journal.keys = {{store::kInvNameFile, true, record, store::NameKey},
                  {store::kInvNumbFile, true, record, store::NumberKey},
                  {store::kAccRecFile, true, record, store::NameKey}};
  ASSERT_EQ(store::BeginSaveEntry(journal), 0);
  const std::function<void()> kSteps[] = {
      [] { store::WriteInvoiceRecord(); },
      [=] { store::IndexInsert(store::InvNameIndex, store::NameKey, record); },
      [=] { store::IndexInsert(store::InvNumbIndex, store::NumberKey, record); },
      [=] { store::IndexInsert(store::AccRecIndex, store::NameKey, record); },
      [] { store::WriteCustomerRecord(); },
  };
  for (int i = 0; i < steps; ++i) kSteps[i]();
  if (done) store::SaveEntryDone();
}

void OpenFiles() {
  store::ResetStoreState();
  store::ResetSaveJournal();
  ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
}

// The program is killed: its files close, the journal stays as it is.
void Killed() {
  store::CheckpointSaveJournal();  // after a save that did not end, this only closes the journal
  store::CloseDataFiles();
}

void SaveCutShort(int steps) {
  OpenFiles();
  Save(102, steps);
  Killed();
}

TEST(SaveRecovery, ASaveCutShortIsUndoneOrFinishedWhole) {
  // Stopped before its record writes were all made, a save is undone; after them, with every key
  // it inserts still to be made, it is finished.
  for (int steps = 5; steps >= 0; --steps) {
    SCOPED_TRACE(std::to_string(steps) + " steps done");
    Directory data;
    const std::string before = data.Records();
    SaveCutShort(steps);
    const std::string left = store::LeftoverSaveJournal();
    EXPECT_TRUE(left.starts_with("INVOICE.SVJ: the journal of 1 invoice save was left behind")) << left;
    EXPECT_EQ(store::CheckDataFiles().problems.front(), left) << "kvdata check reports it";

    const store::SaveRecoveryOutcome outcome = store::RecoverInterruptedSave().outcome;
    EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
    if (steps == 5) {
      EXPECT_EQ(outcome, store::SaveRecoveryOutcome::kFinished);
    } else {
      EXPECT_EQ(outcome, store::SaveRecoveryOutcome::kUndone);
      EXPECT_EQ(data.Records(), before);
    }
    const std::vector<std::string> problems = store::CheckDataFiles().problems;
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kNoJournal);
  }
}

TEST(SaveRecovery, CompletedSavesKeepTheirKeysAndAFailedOneIsUndone) {
  Directory data;
  OpenFiles();
  Save(102, 5, true);
  const std::string afterFirst = data.Records();
  const std::string nameKey = store::NameKey;
  // The second save made all its writes, but said it failed (the read/write error screen).
  Save(103, 5);
  store::SaveEntryFailed();
  Killed();
  // A power cut lost the first save's key in INVNAME.NDX.
  store::IndexFile index;
  ASSERT_EQ(store::IndexOpen(index, store::kInvNameFile, 34, store::kIndexOrder, store::kIndexPathDepth), 0);
  int32_t record = 0;
  ASSERT_EQ(store::IndexDelete(index, nameKey, record), 0);
  store::IndexClose(index);

  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kUndone);
  EXPECT_EQ(data.Records(), afterFirst) << "the first save stays, the second is gone";
  const std::vector<std::string> problems = store::CheckDataFiles().problems;
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(SaveRecovery, ACheckpointLeavesNoJournal) {
  Directory data;
  OpenFiles();
  for (int32_t n = 0; n < store::kCheckpointEntries + 3; ++n) Save(200 + n, 5, true);
  store::CheckpointSaveJournal();
  store::CloseDataFiles();
  EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
  EXPECT_TRUE(store::CheckDataFiles().problems.empty());
}

TEST(SaveRecovery, AJournalCutShortWhileWrittenIsOnlyDeleted) {
  Directory data;
  SaveCutShort(0);
  const std::string journal = data.dir.Read(store::kSaveJournalFile);
  data.dir.Write(store::kSaveJournalFile, journal.substr(0, 1000));
  const std::string records = data.Records();
  EXPECT_TRUE(store::LeftoverSaveJournal().find("a save journal cut short while it was written") != std::string::npos);
  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kRemoved);
  EXPECT_EQ(data.Records(), records);
  EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
}

TEST(SaveRecovery, NeverPlaysAJournalOnOtherFiles) {
  // After the save was cut short, INVOICE.REC was replaced by a copy of other contents.
  Directory data;
  const std::string invoices = data.dir.Read("INVOICE.REC");
  SaveCutShort(5);
  const std::string other = invoices + store_testing::Bytes(store_testing::Invoice(555, 31, "JONES, MARY", 19950101));
  data.dir.Write("INVOICE.REC", other);
  const std::string customers = data.dir.Read("CUSTOMER.REC");
  EXPECT_TRUE(store::LeftoverSaveJournal().find("does not belong to these data files") != std::string::npos);
  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kForeign);
  EXPECT_EQ(data.dir.Read("INVOICE.REC"), other);
  EXPECT_EQ(data.dir.Read("CUSTOMER.REC"), customers);
  EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
}

// A platform on which one record file may be read but not written (another user's file, a disk
// mounted read-only).
class UnwritableFile : public platform::BatchPlatform {
 public:
  UnwritableFile(std::string directory, std::string file) : BatchPlatform(std::move(directory)), file_(std::move(file)) {}
  int FileOpen(std::string_view name, platform::Access access, int& handle) override {
    if (name == file_ && access != platform::Access::kRead) return platform::kAccessDenied;
    return BatchPlatform::FileOpen(name, access, handle);
  }

 private:
  std::string file_;
};

TEST(SaveRecovery, AJournalWhoseFilesCannotBeWrittenStaysUntilTheyCan) {
  // A record file that is there but cannot be written does not make the journal one of other
  // files: the undo fails, says why, and is made at a start that can write the file.
  for (const char* file : {store::kInvoiceFile, store::kCustomerFile}) {
    SCOPED_TRACE(file);
    Directory data;
    const std::string before = data.Records();
    SaveCutShort(3);
    const std::string cut = data.Records();
    {
      UnwritableFile unwritable(data.dir.path(), file);
      platform::ProgramScope scope(unwritable);
      const store::SaveRecoveryResult result = store::RecoverInterruptedSave();
      EXPECT_EQ(result.outcome, store::SaveRecoveryOutcome::kFailed);
      EXPECT_TRUE(result.failure.find(file) != std::string::npos) << result.failure;
      EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile));
      EXPECT_EQ(data.Records(), cut) << "nothing written";
    }
    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kUndone);
    EXPECT_EQ(data.Records(), before);
  }
}

// True when every byte of now is the byte of one of the two states at its place, and its length one
// of theirs or between: nothing was written anywhere else.
bool OnlyBytesOf(const std::string& now, const std::string& a, const std::string& b) {
  if (now.size() < std::min(a.size(), b.size()) || now.size() > std::max(a.size(), b.size())) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    if ((i >= a.size() || now[i] != a[i]) && (i >= b.size() || now[i] != b[i])) return false;
  }
  return true;
}

TEST(SaveRecovery, AFailingSeekInTheUndoWritesNowhereElseAndKeepsTheJournal) {
  // The undo of a save cut short, with its n-th seek failing, for every seek it makes.
  Directory data;
  const std::string before[2] = {data.dir.Read("CUSTOMER.REC"), data.dir.Read("INVOICE.REC")};
  SaveCutShort(5);
  const std::string cut[2] = {data.dir.Read("CUSTOMER.REC"), data.dir.Read("INVOICE.REC")};
  const std::string journal = data.dir.Read(store::kSaveJournalFile);
  int failures = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("seek " + std::to_string(n) + " fails");
    data.dir.Write("CUSTOMER.REC", cut[0]);
    data.dir.Write("INVOICE.REC", cut[1]);
    data.dir.Write(store::kSaveJournalFile, journal);
    platform::TestOptions options;
    options.directory = data.dir.path();
    testing_support::FailingWritePlatform failing(options);
    platform::ProgramScope scope(failing);
    failing.seeks.failAt = n;
    // The save marked failed, so that it is undone rather than finished.
    std::string failed = journal;
    failed[4] = static_cast<char>(store::kSaveFailed);
    data.dir.Write(store::kSaveJournalFile, failed);
    const store::SaveRecoveryResult result = store::RecoverInterruptedSave();
    if (failing.seeks.calls < n) {
      EXPECT_EQ(result.outcome, store::SaveRecoveryOutcome::kUndone);
      break;
    }
    ++failures;
    EXPECT_EQ(result.outcome, store::SaveRecoveryOutcome::kFailed);
    EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile)) << "the journal stays for the next start";
    EXPECT_TRUE(OnlyBytesOf(data.dir.Read("CUSTOMER.REC"), before[0], cut[0]));
    EXPECT_TRUE(OnlyBytesOf(data.dir.Read("INVOICE.REC"), before[1], cut[1]));
    failing.seeks.failAt = 0;
    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kUndone) << "the next start";
    EXPECT_EQ(data.dir.Read("CUSTOMER.REC") + data.dir.Read("INVOICE.REC"), before[0] + before[1]);
  }
  EXPECT_GT(failures, 3);
}

TEST(SaveRecovery, KvdataCheckReportsTheJournalAndTheOtherCommandsUndoIt) {
  Directory data;
  const std::string before = data.Records();
  SaveCutShort(3);
  kvdata::Host host;
  host.lockDirectory = [](const std::string&, std::string&) { return true; };
  auto run = [&](const std::vector<std::string>& args, std::string& out) {
    std::ostringstream text, err;
    int status = kvdata::RunKvdata(args, text, err, host);
    out = text.str();
    return status;
  };
  std::string out;
  EXPECT_EQ(run({"check", data.dir.path()}, out), 1);
  EXPECT_TRUE(out.starts_with("INVOICE.SVJ: the journal of 1 invoice save was left behind")) << out;
  EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile)) << "check changes nothing";
  EXPECT_EQ(run({"export", data.dir.path(), "customers"}, out), 0);
  EXPECT_EQ(data.Records(), before);
  EXPECT_EQ(run({"check", data.dir.path()}, out), 0) << out;
}


TEST(SaveRecovery, KvdataCheckLeavesAnIndexsUndoJournalAsItIs) {
  // A kill during a save's key insert leaves INVNAME.JNL beside the save journal. The next start
  // puts the index's journal back before it plays the save journal; kvdata check must not do
  // either, so it does not open the index at all, and says what the next start does.
  Directory data;
  SaveCutShort(5);
  const std::string index = data.dir.Read("INVNAME.NDX");
  const std::string header = index.substr(0, 16);
  const std::string node = index.substr(16, 1690);
  const std::string journal = store_testing::Journal("INVNAME.NDX", index.size(), header, header, {{16, node, node}});
  data.dir.Write("INVNAME.JNL", journal);
  const std::string left = store::LeftoverSaveJournal();
  EXPECT_TRUE(left.find("puts back the undo journal of INVNAME.NDX first") != std::string::npos) << left;
  store::CheckDataFiles();
  EXPECT_TRUE(data.dir.Read("INVNAME.JNL") == journal) << "the index's journal is as it was";
  EXPECT_TRUE(data.dir.Read("INVNAME.NDX") == index) << "the index is as it was";

  EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kFinished);
  EXPECT_FALSE(data.dir.Exists("INVNAME.JNL"));
  const std::vector<std::string> problems = store::CheckDataFiles().problems;
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace

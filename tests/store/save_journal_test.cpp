// The save journal INVOICE.SVJ: its bytes, and what the next start does with one that a save left
// behind: undo a save cut short after any of its steps, only delete a complete or half-written
// journal, and never write files that the journal does not belong to. kvdata check reports it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/console.h"
#include "platform/batch_platform.h"
#include "store/billing/save_journal.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/store/record_fixture.h"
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
  journal.customer = store::RecordChange{"CUSTOMER.REC", 2, 804, 0x55667788, std::vector<uint8_t>(268, 'o'),
                                         std::vector<uint8_t>(268, 'n')};
  journal.keys = {{"INVNAME.NDX", false, 6, std::string(34, 'E')}, {"INVNUMB.NDX", true, 6, std::string("\x2A\0\0\0", 4)}};
  const std::vector<uint8_t> bytes = store::EncodeSaveJournal(journal);
  ASSERT_EQ(bytes.size(), 2216u + 2 * 56);
  EXPECT_EQ(Text(bytes, 0, 4), "SVJ1");
  EXPECT_EQ(U32(bytes, 4), store::kSaveUnderWay);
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

// A save of a new unpaid invoice 102 for customer 27 as record 4, journalled, then cut short after
// the given number of its steps (all of them: the journal is never marked complete).
void SaveCutShort(int steps) {
  store::ResetStoreState();
  ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
  store::InvoiceBuffer = store_testing::Invoice(102, 27, "SMITH, JOHN", 19960315);
  store::InvoiceBuffer.InvTotal = 2500;
  store::InvoiceRecNo = 4;
  store::MakeInvoiceKeys();
  store::NumberKey = store::NumberKeyOf(27);
  store::FindCustomerByNumber();
  ASSERT_EQ(store::FileStatus, 0);
  store::AddInvoiceToCustomer(store::CustomerBuffer, store::InvoiceBuffer);
  store::MakeInvoiceKeys();

  store::SaveJournal journal;
  ASSERT_EQ(store::CaptureRecordChange(store::kInvoiceFile, 4, store::EncodeInvoiceRecord(store::InvoiceBuffer),
                                       journal.invoice), 0);
  journal.customer.emplace();
  ASSERT_EQ(store::CaptureRecordChange(store::kCustomerFile, store::CustomerRecNo,
                                       store::EncodeCustomerRecord(store::CustomerBuffer), *journal.customer), 0);
  journal.keys = {{store::kInvNameFile, true, 4, store::NameKey},
                  {store::kInvNumbFile, true, 4, store::NumberKey},
                  {store::kAccRecFile, true, 4, store::NameKey}};
  int handle = -1;
  ASSERT_EQ(store::BeginSaveJournal(journal, handle), 0);
  const std::function<void()> kSteps[] = {
      [] { store::WriteInvoiceRecord(); },
      [] { store::IndexInsert(store::InvNameIndex, store::NameKey, 4); },
      [] { store::IndexInsert(store::InvNumbIndex, store::NumberKey, 4); },
      [] { store::IndexInsert(store::AccRecIndex, store::NameKey, 4); },
      [] { store::WriteCustomerRecord(); },
  };
  for (int i = 0; i < steps; ++i) kSteps[i]();
  common::FileClose(handle);
  store::CloseDataFiles();
}

TEST(SaveRecovery, UndoesASaveCutShortAfterAnyOfItsSteps) {
  for (int steps = 0; steps <= 5; ++steps) {
    SCOPED_TRACE(std::to_string(steps) + " steps done");
    Directory data;
    const std::string before = data.Records();
    SaveCutShort(steps);
    const std::string left = store::LeftoverSaveJournal();
    EXPECT_TRUE(left.starts_with("INVOICE.SVJ: the save of invoice record 4 was cut short")) << left;
    EXPECT_EQ(store::CheckDataFiles().problems.front(), left) << "kvdata check reports it";

    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kUndone);
    EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile));
    EXPECT_EQ(data.Records(), before);
    const std::vector<std::string> problems = store::CheckDataFiles().problems;
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kNoJournal);
  }
}

TEST(SaveRecovery, OnlyDeletesAJournalThatLeavesNothingToUndo) {
  Directory data;
  SaveCutShort(5);
  const std::string journal = data.dir.Read(store::kSaveJournalFile);
  std::string complete = journal;
  complete[4] = static_cast<char>(store::kSaveComplete);
  const struct {
    const char* name;
    std::string bytes;
    const char* said;
  } kCases[] = {
      {"complete", complete, "the journal of a complete save was left behind"},
      {"cut short while written", journal.substr(0, 1000), "a save journal cut short while it was written"},
  };
  for (const auto& c : kCases) {
    data.dir.Write(store::kSaveJournalFile, c.bytes);
    const std::string records = data.Records();
    EXPECT_TRUE(store::LeftoverSaveJournal().find(c.said) != std::string::npos) << c.name;
    EXPECT_EQ(store::RecoverInterruptedSave().outcome, store::SaveRecoveryOutcome::kRemoved) << c.name;
    EXPECT_EQ(data.Records(), records) << c.name;
    EXPECT_FALSE(data.dir.Exists(store::kSaveJournalFile)) << c.name;
  }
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
  EXPECT_TRUE(out.starts_with("INVOICE.SVJ: the save of invoice record 4 was cut short")) << out;
  EXPECT_TRUE(data.dir.Exists(store::kSaveJournalFile)) << "check changes nothing";
  EXPECT_EQ(run({"export", data.dir.path(), "customers"}, out), 0);
  EXPECT_EQ(data.Records(), before);
  EXPECT_EQ(run({"check", data.dir.path()}, out), 0) << out;
}

}  // namespace

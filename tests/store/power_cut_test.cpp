// Power cuts during the writers of the data store: a cut before every recorded disk call of a data
// change of each kind (a customer alone, an invoice with its customer, keys alone) and of a rebuild
// of the indexes, with unflushed writes lost and, in a second mode, with unflushed sectors kept or
// lost at random. After each cut the next start settles the directory; then the data must be
// sound, hold every change that was confirmed before the cut, and no change in part.
#include <gtest/gtest.h>

#include <functional>

#include "platform/test_platform.h"
#include "store/billing/data_change.h"
#include "store/billing/invoice_plan.h"
#include "store/directory/data_check.h"
#include "store/directory/reindex.h"
#include "store/directory/settle_directory.h"
#include "store/records/record_files.h"
#include "tests/store/record_fixture.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::CutMode;
using testing_support::OptionsFor;
using testing_support::PowerCutPlatform;
using testing_support::TempDir;

// Every key of an index file with its record number, in key order.
std::string KeysOf(const std::string& file, int keyLength) {
  store::IndexFile index;
  if (store::IndexOpen(index, file, keyLength, store::kIndexOrder, store::kIndexPathDepth) != store::kIndexOk) {
    return "(cannot be opened)";
  }
  std::string key(static_cast<size_t>(keyLength), '\0');
  std::string keys;
  int32_t record = 0;
  for (int code = store::IndexFindPrefix(index, 0, key, record); code == store::kIndexOk;
       code = store::IndexNext(index, key, record)) {
    keys += key + "=" + std::to_string(record) + ";";
  }
  store::IndexClose(index);
  return keys;
}

// What a change can alter: the record files and the keys of the five indexes.
std::string DataState(const TempDir& dir) {
  std::string state = dir.Read("CUSTOMER.REC") + "|" + dir.Read("INVOICE.REC");
  for (const std::string& index : store::IndexFileNames()) {
    const int keyLength = index == store::kCustNumbFile || index == store::kInvNumbFile ? 4 : 34;
    state += "|" + index + ":" + KeysOf(index, keyLength);
  }
  return state;
}

// Two customers, three invoices (the third erased), indexed.
void WriteDirectory(const TempDir& dir) {
  store_testing::WriteCustomers(dir, {store_testing::Customer(27, "SMITH", "JOHN"), store_testing::Customer(31, "JONES", "MARY")});
  store_testing::WriteInvoices(dir, {store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210),
                                     store_testing::Invoice(101, 31, "JONES, MARY", 19960211, 19960301),
                                     store_testing::ErasedInvoice()});
  platform::TestPlatform host(OptionsFor(dir));
  platform::ProgramScope scope(host);
  ASSERT_TRUE(store::RebuildIndexFiles().done);
}

// One writer under test: prepares its directory, then runs on the platform given and counts the
// steps it told the user were done before the cut (an operation that goes on after the cut runs
// on to its end). In the run without a cut, stepDone is called after each step.
struct Writer {
  std::function<void(const TempDir&)> prepare;
  std::function<void(PowerCutPlatform& disk, const std::function<void()>& stepDone)> run;
};

struct CutCounts {
  int calls = 0;
  int cuts = 0;
};

// Cuts the power before every recorded call of the writer from firstCut on, in both modes, and
// checks each time.
void CutEverywhere(const Writer& writer, CutCounts& counts, int firstCut = 1) {
  // The states after each step, and the problems of the first one, from a run without a cut.
  std::vector<std::string> states;
  std::vector<std::string> firstProblems;
  int calls = 0;
  {
    TempDir dir;
    writer.prepare(dir);
    PowerCutPlatform disk(OptionsFor(dir));
    platform::ProgramScope scope(disk);
    firstProblems = store::CheckDataFiles().problems;
    states.push_back(DataState(dir));
    disk.calls = 0;
    writer.run(disk, [&] { states.push_back(DataState(dir)); });
    calls = disk.calls;
  }
  counts.calls = calls;
  for (CutMode mode : testing_support::kCutModes) {
    // The last cut comes after the writer's last call: the power goes once it has told the user.
    for (int cut = firstCut; cut <= calls + 1; ++cut) {
      SCOPED_TRACE("cut before call " + std::to_string(cut) + (mode == CutMode::kTornSectors ? ", torn" : ""));
      TempDir dir;
      writer.prepare(dir);
      int confirmed = 0;
      std::string at;
      {
        PowerCutPlatform disk(OptionsFor(dir));
        platform::ProgramScope scope(disk);
        disk.CutBefore(cut, mode);
        writer.run(disk, [&] { confirmed += disk.Cut() ? 0 : 1; });
        at = disk.CutCall();
        disk.PowerOn();
      }
      ++counts.cuts;
      SCOPED_TRACE("the cut call: " + at);
      platform::TestPlatform next(OptionsFor(dir));
      platform::ProgramScope scope(next);
      const store::SettleResult settled = store::SettleDataDirectory();
      ASSERT_TRUE(settled.leftovers.failure.empty()) << settled.leftovers.failure;
      ASSERT_TRUE(settled.save.done()) << settled.save.failure;
      EXPECT_FALSE(dir.Exists(store::kSaveJournalFile));
      const std::string state = DataState(dir);
      size_t step = 0;
      while (step < states.size() && states[step] != state) ++step;
      ASSERT_LT(step, states.size()) << "the files are not as after any whole step";
      EXPECT_GE(step, static_cast<size_t>(confirmed)) << "a confirmed step is lost";
      const std::vector<std::string> problems = store::CheckDataFiles().problems;
      EXPECT_EQ(problems, step == 0 ? firstProblems : std::vector<std::string>{});
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

std::vector<uint8_t> CustomerBytes(const store::CustomerRecord& customer) {
  const store::CustomerBytes bytes = store::EncodeCustomerRecord(customer);
  return {bytes.begin(), bytes.end()};
}

// Opens the data files, makes the changes one after another (each confirmed when it returns done),
// and closes them as a program's end does.
void MakeChanges(const std::vector<std::function<store::DataChange()>>& changes, const std::function<void()>& stepDone) {
  store::ResetStoreState();
  store::ResetSaveJournal();
  ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
  for (const auto& make : changes) {
    const store::ChangeResult result = store::ApplyDataChange(make(), "TEST");
    ASSERT_TRUE(result.ok()) << result.stage << " " << result.status;
    stepDone();
  }
  store::CheckpointSaveJournal();
  store::CloseDataFiles();
}

store::DataChange CustomerTotal(int32_t record, int32_t total) {
  store::CustomerRecNo = record;
  store::ReadCustomerRecord();
  store::CustomerRecord customer = store::CustomerBuffer;
  customer.CustTotalBusiness = total;
  store::DataChange change;
  change.records = {{store::kCustomerFile, record, CustomerBytes(customer)}};
  return change;
}

store::DataChange NewInvoice(int32_t number) {
  store::InvoiceRecord invoice = store_testing::Invoice(number, 27, "SMITH, JOHN", 19960315);
  invoice.InvTotal = 1000 * number;
  const store::InvoiceRecordChoice choice = store::ChooseInvoiceRecord();
  return store::PlanInvoiceSave(invoice, choice).change;
}

void ReportCuts(const char* writer, const CutCounts& counts) {
  testing::Test::RecordProperty(writer, std::to_string(counts.cuts) + " cuts over " + std::to_string(counts.calls) +
                                            " recorded calls");
  std::printf("power cuts, %s: %d cut points (%d recorded calls, two modes)\n", writer, counts.cuts, counts.calls);
}

TEST(PowerCut, CustomerChanges) {
  Writer writer{WriteDirectory, [](PowerCutPlatform&, const std::function<void()>& done) {
                  MakeChanges({[] { return CustomerTotal(2, 700); }, [] { return CustomerTotal(3, 800); }}, done);
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("customer changes", counts);
}

TEST(PowerCut, InvoiceSavesWithTheirCustomer) {
  // The first takes over the erased record 4 (its keys go), the second is appended.
  Writer writer{WriteDirectory, [](PowerCutPlatform&, const std::function<void()>& done) {
                  MakeChanges({[] { return NewInvoice(500); }, [] { return NewInvoice(501); }}, done);
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("invoice saves", counts);
}

// Invoice saves one after another, numbered from 500.
Writer InvoiceSaves(int saves) {
  return Writer{WriteDirectory, [saves](PowerCutPlatform&, const std::function<void()>& done) {
                  std::vector<std::function<store::DataChange()>> changes;
                  for (int n = 0; n < saves; ++n) changes.push_back([n] { return NewInvoice(500 + n); });
                  MakeChanges(changes, done);
                }};
}

TEST(PowerCut, TheSaveThatGrowsTheJournalAgain) {
  // The journal grows by zeros that the next entries overwrite; the save whose entry no longer
  // fits them writes past them. The cuts: before every call of that save, the next one and the
  // checkpoint.
  constexpr size_t kFirstLength = size_t{256} << 10;
  int growing = 0;  // the save whose entry no longer fits
  int firstCut = 0;
  for (int pass = 0; pass < 2; ++pass) {
    TempDir dir;
    WriteDirectory(dir);
    PowerCutPlatform disk(OptionsFor(dir));
    platform::ProgramScope scope(disk);
    int step = 0;
    InvoiceSaves(pass == 0 ? 40 : growing + 1).run(disk, [&] {
      ++step;
      if (growing == 0 && dir.Read(store::kSaveJournalFile).size() > kFirstLength) growing = step;
      if (pass == 1 && step == growing - 1) firstCut = disk.calls + 1;
    });
  }
  ASSERT_GT(growing, 1) << "no save grows the journal again";
  CutCounts counts;
  CutEverywhere(InvoiceSaves(growing + 1), counts, firstCut);
  ReportCuts("the save that grows the journal again", counts);
}

// A directory whose ACCREC.NDX lacks the key of the unpaid invoice 100.
void WriteDirectoryLackingAKey(const TempDir& dir) {
  WriteDirectory(dir);
  platform::TestPlatform host(OptionsFor(dir));
  platform::ProgramScope scope(host);
  store::IndexFile index;
  ASSERT_EQ(store::IndexOpen(index, store::kAccRecFile, 34, store::kIndexOrder, store::kIndexPathDepth), 0);
  int32_t record = 0;
  ASSERT_EQ(store::IndexDelete(index, store::InvoiceNameKey(store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210), 2),
                               record),
            0);
  store::IndexClose(index);
}

TEST(PowerCut, KeysAlone) {
  // A change of keys alone puts the missing key back.
  Writer writer{WriteDirectoryLackingAKey, [](PowerCutPlatform&, const std::function<void()>& done) {
                  MakeChanges({[] {
                                store::DataChange change;
                                const std::string key =
                                    store::InvoiceNameKey(store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210), 2);
                                change.keys = {{store::kAccRecFile, true, 2, key}};
                                return change;
                              }},
                              done);
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("keys alone", counts);
}

TEST(PowerCut, AnIndexUpdateWithItsOwnUndoJournal) {
  // An insert outside a data change (as the play of an older journal makes them): its undo journal
  // is on the disk before its first node write and marked done only after the nodes are.
  Writer writer{WriteDirectoryLackingAKey, [](PowerCutPlatform&, const std::function<void()>& done) {
                  store::IndexFile index;
                  ASSERT_EQ(store::IndexOpen(index, store::kAccRecFile, 34, store::kIndexOrder, store::kIndexPathDepth), 0);
                  const std::string key =
                      store::InvoiceNameKey(store_testing::Invoice(100, 27, "SMITH, JOHN", 19960210), 2);
                  ASSERT_EQ(store::IndexInsert(index, key, 2), 0);
                  done();
                  store::IndexClose(index);
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("index update with its undo journal", counts);
}

TEST(PowerCut, TheStartThatPlaysAJournalLeftByAPowerCut) {
  // Two saves confirmed, then the power went before the checkpoint: the journal is on the disk and
  // the data files lack what the saves wrote. A power cut while the next start plays the journal
  // leaves it to the start after that, which makes both saves whole.
  // The cut before the checkpoint of the saves: found by counting their calls.
  int beforeCheckpoint = 0;
  {
    TempDir dir;
    WriteDirectory(dir);
    PowerCutPlatform disk(OptionsFor(dir));
    platform::ProgramScope scope(disk);
    store::ResetStoreState();
    store::ResetSaveJournal();
    ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
    for (int32_t number : {500, 501}) ASSERT_TRUE(store::ApplyDataChange(NewInvoice(number), "TEST").ok());
    beforeCheckpoint = disk.calls + 1;
    store::CheckpointSaveJournal();
    store::CloseDataFiles();
  }
  auto leftByACut = [&](const TempDir& dir) {
    WriteDirectory(dir);
    PowerCutPlatform disk(OptionsFor(dir));
    {
      platform::ProgramScope scope(disk);
      disk.cutAt = beforeCheckpoint;
      MakeChanges({[] { return NewInvoice(500); }, [] { return NewInvoice(501); }}, [] {});
      disk.PowerOn();
    }
    ASSERT_TRUE(dir.Exists(store::kSaveJournalFile));
  };
  Writer writer{leftByACut, [](PowerCutPlatform&, const std::function<void()>& done) {
                  const store::SettleResult settled = store::SettleDataDirectory();
                  ASSERT_TRUE(settled.save.done()) << settled.save.failure;
                  done();
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("the start's play of a journal", counts);
}

TEST(PowerCut, Reindex) {
  // kvdata reindex mends the index that lacks a key: once it said it was done, the mended indexes
  // must be the ones in place.
  Writer writer{WriteDirectoryLackingAKey, [&](PowerCutPlatform&, const std::function<void()>& done) {
                  ASSERT_TRUE(store::RebuildIndexFiles().done);
                  done();
                }};
  CutCounts counts;
  CutEverywhere(writer, counts);
  ReportCuts("reindex", counts);
}

}  // namespace

// What unfinished builds, imports and saves leave in a data directory: what is proved left over is
// removed, an import that was complete is finished, everything else stays and kvdata check lists
// it; and an import cut short by a full disk at any of its writes leaves the old files or, once
// the next program has started, every new one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>

#include "store/csv/csv.h"
#include "store/csv/record_csv.h"
#include "store/directory/data_check.h"
#include "store/directory/data_import.h"
#include "store/directory/leftovers.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"
#include "tests/store/kvdata_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;
using store_testing::Le32;

const char* const kDataFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                  "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX"};

// A small sound data directory.
void WriteSoundData(const testing_support::TempDir& dir) {
  store_testing::WriteCustomers(dir, {Customer(27, "Smith", "John"), Customer(5, "Adams")});
  store_testing::WriteInvoices(dir, {Invoice(1001, 27, "SMITH, JOHN", 19960301),
                                     Invoice(1002, 5, "ADAMS", 19960302, 19960310)});
  ASSERT_TRUE(store::RebuildIndexFiles().done);
}

std::map<std::string, std::string> DataFiles(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const char* name : kDataFiles) files[name] = dir.Read(name);
  return files;
}

bool Lists(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.starts_with(start)) return true;
  }
  return false;
}

TEST(Leftovers, WhatIsProvedLeftOverGoesAndTheRestIsListed) {
  struct Case {
    const char* name;
    std::string bytes;
    bool removed;
    const char* listed;  // the start of the check's line for it; nullptr: none
  };
  testing_support::Session session;
  WriteSoundData(session.dir);
  std::string accrec = session.dir.Read("ACCREC.NDX");
  std::string header = accrec.substr(0, 16);
  std::string node = accrec.substr(16, 1690);
  const Case kCases[] = {
      {"CUSTNAME.NEW", "half an index", true, nullptr},
      {"ACCREC.NEW", "", true, nullptr},
      {"CUSTOMER.NEW", "half a record file", true, nullptr},
      {"INVOICE.NEW", "x", true, nullptr},
      {"KV.$$$", "half a settings file", true, nullptr},
      {"CUSTOMER.$$$", "half a backup copy", true, nullptr},
      {"CUSTNAME.JNL", Le32(0) + std::string(200, 'j'), true, nullptr},  // cleared
      {"CUSTNUMB.JNL", Le32(1) + "JNL2" + std::string(100, 'j'), true, nullptr},  // cut short
      {"INVNAME.JNL", store_testing::OlderJournal(header, 16, node), false,
       "INVNAME.JNL: an undo journal of an older layout, which names no file and is never put back"},
      {"ACCREC.JNL", store_testing::Journal("ACCREC.NDX", accrec.size(), header, header, {{16, node, node}}), false,
       nullptr},  // this file's, as it is: the open puts it back, and the check says so
      {"MAY.$$$", "half a packing list", false, "MAY.$$$: the temporary file of a save or copy that did not finish"},
      {"OTHER.NEW", "a user's file", false, "OTHER.NEW: not a data file of the suite"},
      {"OTHER.JNL", "a user's file", false, "OTHER.JNL: not an undo journal of the suite's indexes"},
  };
  // ACCREC.NDX changed since its journal's update was cut short: the journal is never put back.
  std::string changed = accrec;
  changed[16 + 10] ^= 1;
  for (const Case& c : kCases) session.dir.Write(c.name, c.bytes);

  store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_EQ(settled.failure, "");
  EXPECT_TRUE(settled.finished.empty());
  std::vector<std::string> listed = store::ListLeftovers();
  for (const Case& c : kCases) {
    EXPECT_EQ(session.dir.Exists(c.name), !c.removed) << c.name;
    EXPECT_EQ(std::count(settled.removed.begin(), settled.removed.end(), c.name), c.removed ? 1 : 0) << c.name;
    if (c.listed != nullptr) {
      EXPECT_TRUE(Lists(listed, c.listed)) << c.name;
    }
  }
  EXPECT_FALSE(Lists(listed, "ACCREC.JNL"));
  EXPECT_EQ(listed.size(), 4u);
  session.dir.Write("ACCREC.NDX", changed);
  EXPECT_TRUE(Lists(store::ListLeftovers(), "ACCREC.JNL: an undo journal of ACCREC.NDX as it was before it was "
                                            "replaced or changed, which is never put back"));
  // A journal whose index is gone is of no file any more.
  std::remove(session.dir.File("ACCREC.NDX").c_str());
  EXPECT_EQ(store::SettleLeftovers().removed, std::vector<std::string>{"ACCREC.JNL"});
}

TEST(Leftovers, ALinkWhereAJournalIsMadeIsNamedAndRemoved) {
  testing_support::Session session;
  WriteSoundData(session.dir);
  session.dir.Write("OTHER.DAT", "not ours");
  for (const char* name : {"CUSTNAME.JNL", "INVOICE.SVJ"}) {
    ASSERT_EQ(::symlink(session.dir.File("OTHER.DAT").c_str(), session.dir.File(name).c_str()), 0);
  }
  const std::vector<std::string> listed = store::ListLeftovers();
  EXPECT_TRUE(Lists(listed, "CUSTNAME.JNL: not a file (a link or another thing where a journal is made)"));
  EXPECT_TRUE(Lists(listed, "INVOICE.SVJ: not a file"));
  const store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_EQ(settled.removed, (std::vector<std::string>{"INVOICE.SVJ", "CUSTNAME.JNL"}));
  EXPECT_FALSE(session.dir.Exists("CUSTNAME.JNL"));
  EXPECT_EQ(session.dir.Read("OTHER.DAT"), "not ours") << "the link goes, never what it points to";
  EXPECT_TRUE(store::CheckDataFiles().problems.empty());
}

TEST(Leftovers, AReplacementThatWasMadeIsFinishedAtTheNextStart) {
  testing_support::Session session;
  WriteSoundData(session.dir);
  session.dir.Write("CUSTOMER.NEW", "new customers");
  session.dir.Write("CUSTNAME.NEW", "new names");
  session.dir.Write("CUSTNAME.JNL", store_testing::OlderJournal(std::string(16, '\0'), 16, std::string(1690, '\0')));
  // INVOICE.NEW took its place before the program was stopped.
  session.dir.Write("INVOICE.REC", "new invoices");
  session.dir.Write("NEWFILES.LST",
                    "MIRO-PLUS NEW FILES\r\nINVOICE.NEW INVOICE.REC\r\nCUSTOMER.NEW CUSTOMER.REC\r\n"
                    "CUSTNAME.NEW CUSTNAME.NDX\r\nEND 3\r\n");
  EXPECT_TRUE(Lists(store::ListLeftovers(), "NEWFILES.LST: new data files that are not all in place yet"));
  store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_EQ(settled.failure, "");
  EXPECT_EQ(settled.finished, (std::vector<std::string>{"CUSTOMER.REC", "CUSTNAME.NDX"}));
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), "new customers");
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), "new invoices");
  EXPECT_EQ(session.dir.Read("CUSTNAME.NDX"), "new names");
  for (const char* gone : {"NEWFILES.LST", "CUSTOMER.NEW", "CUSTNAME.NEW", "CUSTNAME.JNL"}) {
    EXPECT_FALSE(session.dir.Exists(gone)) << gone;
  }
}

TEST(Leftovers, AListThatCannotBeReadMovesAndRemovesNothing) {
  testing_support::Session session;
  WriteSoundData(session.dir);
  std::map<std::string, std::string> before = DataFiles(session.dir);
  session.dir.Write("CUSTOMER.NEW", "new customers");
  session.dir.Write("NEWFILES.LST", "MIRO-PLUS NEW FILES\r\nCUSTOMER.NEW CUSTOMER.REC\r\nEND 2\r\n");
  store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_TRUE(settled.finished.empty() && settled.removed.empty());
  EXPECT_EQ(DataFiles(session.dir), before);
  EXPECT_TRUE(session.dir.Exists("CUSTOMER.NEW"));
  EXPECT_TRUE(Lists(store::CheckDataFiles().notes, "NEWFILES.LST: a list of new data files that cannot be read"));
}

TEST(Leftovers, AListOfMovesTheSuiteNeverMakesMovesNothing) {
  // The suite's replacements put a new data file (CUSTOMER.NEW, INVNAME.NEW) in the place of its
  // own data file only. A list of any other move, however whole its form, is one that cannot be
  // read: it is left alone, and no file is moved over a data file or away from one.
  const char* const kMoves[] = {
      "KV.CNF CUSTOMER.REC",       // another file over the customer file
      "CUSTOMER.REC INVOICE.REC",  // one record file over the other
      "INVOICE.NEW CUSTOMER.REC",  // a new file in another data file's place
      "CUSTNAME.NEW CUSTNUMB.NDX",
      "CUSTOMER.NEW KV.CNF",  // a new file over a file that is no data file
      "OTHER.NEW OTHER.DAT",
  };
  for (const char* move : kMoves) {
    SCOPED_TRACE(move);
    testing_support::Session session;
    WriteSoundData(session.dir);
    for (const char* name : {"KV.CNF", "CUSTOMER.NEW", "INVOICE.NEW", "CUSTNAME.NEW", "OTHER.NEW"}) {
      session.dir.Write(name, std::string("the bytes of ") + name);
    }
    const std::map<std::string, std::string> before = DataFiles(session.dir);
    session.dir.Write("NEWFILES.LST", std::string("MIRO-PLUS NEW FILES\r\n") + move + "\r\nEND 1\r\n");
    EXPECT_TRUE(Lists(store::ListLeftovers(), "NEWFILES.LST: a list of new data files that cannot be read"));
    store::LeftoverResult settled = store::SettleLeftovers();
    EXPECT_TRUE(settled.finished.empty());
    EXPECT_EQ(DataFiles(session.dir), before);
    for (const char* name : {"KV.CNF", "CUSTOMER.NEW", "INVOICE.NEW", "CUSTNAME.NEW", "OTHER.NEW"}) {
      EXPECT_EQ(session.dir.Read(name), std::string("the bytes of ") + name);
    }
    EXPECT_FALSE(session.dir.Exists("OTHER.DAT"));
    EXPECT_TRUE(session.dir.Exists("NEWFILES.LST"));
  }
}

TEST(Leftovers, ANewReplacementWaitsUntilTheOneUnderWayIsFinished) {
  // A replacement of the customer file stopped after its first move: its list stands, with the
  // move of CUSTNUMB.NEW left. A replacement of the invoice file made now must not write its list
  // over that one, which would lose the move that is left and leave CUSTOMER.REC with an index of
  // the old file.
  testing_support::Session session;
  WriteSoundData(session.dir);
  session.dir.Write("CUSTOMER.REC", "new customers");
  session.dir.Write("CUSTNUMB.NEW", "new numbers");
  const std::string list = "MIRO-PLUS NEW FILES\r\nCUSTOMER.NEW CUSTOMER.REC\r\nCUSTNUMB.NEW CUSTNUMB.NDX\r\nEND 2\r\n";
  session.dir.Write("NEWFILES.LST", list);
  session.dir.Write("INVOICE.NEW", "new invoices");
  const std::map<std::string, std::string> before = DataFiles(session.dir);

  EXPECT_NE(store::ReplaceFiles({{"INVOICE.NEW", "INVOICE.REC"}}), 0);
  EXPECT_EQ(DataFiles(session.dir), before) << "nothing moved";
  EXPECT_EQ(session.dir.Read("NEWFILES.LST"), list);

  store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_EQ(settled.finished, std::vector<std::string>{"CUSTNUMB.NDX"});
  EXPECT_EQ(session.dir.Read("CUSTNUMB.NDX"), "new numbers");
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), before.at("INVOICE.REC"));
  // Once it is finished, the next replacement is made.
  session.dir.Write("INVOICE.NEW", "new invoices");
  EXPECT_EQ(store::ReplaceFiles({{"INVOICE.NEW", "INVOICE.REC"}}), 0);
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), "new invoices");
  EXPECT_FALSE(session.dir.Exists("NEWFILES.LST"));
}

// kvdata check lists every leftover as a note, which changes no exit status, and changes nothing;
// every other command first removes what is proved left over and says so on its error output.
TEST(Leftovers, KvdataListsThemAndRemovesThem) {
  testing_support::TempDir dir;
  ASSERT_EQ(store_testing::Kvdata({"init", dir.path()}).status, 0);
  dir.Write("INVNAME.NEW", "half an index");
  dir.Write("MAY.$$$", "half a packing list");
  store_testing::ToolRun check = store_testing::Kvdata({"check", dir.path()});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("note: INVNAME.NEW: left by a build or save that was stopped; the next start"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("note: MAY.$$$: the temporary file"), std::string::npos) << check.out;
  EXPECT_TRUE(dir.Exists("INVNAME.NEW"));
  store_testing::ToolRun reindex = store_testing::Kvdata({"reindex", dir.path()});
  EXPECT_EQ(reindex.status, 0);
  EXPECT_EQ(reindex.err, "kvdata: removed INVNAME.NEW, left by a build or save that was stopped\n");
  EXPECT_FALSE(dir.Exists("INVNAME.NEW"));
  EXPECT_TRUE(dir.Exists("MAY.$$$"));
}

std::string CustomersCsv(const std::vector<store::CustomerRecord>& records) {
  std::string text = store::CsvLine(store::CustomerCsvColumns());
  for (const auto& record : records) text += store::CsvLine(store::CustomerCsvFields(record));
  return text;
}

std::string InvoicesCsv(const std::vector<store::InvoiceRecord>& records) {
  std::string text = store::CsvLine(store::InvoiceCsvColumns());
  for (const auto& record : records) text += store::CsvLine(store::InvoiceCsvFields(record));
  return text;
}

// The import the failure tests cut short: two customers and two invoices into the sound data.
struct ImportCase {
  store::ImportFile customers =
      store::ImportText("customers.csv", CustomersCsv({Customer(40, "Brown"), Customer(41, "Clark")}));
  store::ImportFile invoices = store::ImportText(
      "invoices.csv", InvoicesCsv({Invoice(2001, 40, "BROWN", 19960401), Invoice(2002, 99, "CASH SALE", 19960402, 19960402)}));

  // The data files as the whole import leaves them.
  void Whole(std::map<std::string, std::string>& imported) const {
    testing_support::Session session;
    WriteSoundData(session.dir);
    store::ImportResult whole = store::ImportRecords(customers, invoices);
    ASSERT_TRUE(whole.done) << whole.failure;
    imported = DataFiles(session.dir);
  }
};

// The disk fills up at each write of an import in turn. Once the next program has put the
// leftovers right, the seven data files are either all as they were or all as a whole import
// leaves them, and nothing is left beside them.
TEST(Leftovers, AFullDiskAtAnyWriteOfAnImportLeavesTheOldFilesOrTheNew) {
  const ImportCase import;
  std::map<std::string, std::string> imported;
  ASSERT_NO_FATAL_FAILURE(import.Whole(imported));
  const store::ImportFile& customers = import.customers;
  const store::ImportFile& invoices = import.invoices;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE("write " + std::to_string(failAt));
    store_testing::FailingSession session;
    WriteSoundData(session.dir);
    std::map<std::string, std::string> old = DataFiles(session.dir);
    session.host.failWrite = session.host.writes + failAt;
    store::ImportResult result = store::ImportRecords(customers, invoices);
    bool failed = session.host.writes >= session.host.failWrite;
    EXPECT_EQ(result.done, !failed) << result.failure;
    session.host.failWrite = 0;
    EXPECT_EQ(store::SettleLeftovers().failure, "");
    std::map<std::string, std::string> now = DataFiles(session.dir);
    EXPECT_TRUE(now == old || now == imported);
    EXPECT_EQ(now == imported, result.done);
    EXPECT_TRUE(store::ListLeftovers().empty());
    store::DataCheckResult check = store::CheckDataFiles();
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    if (!failed) break;
  }
}

// A seek, a close or a delete failing at each of its calls in an import in turn: the same,
// whichever fails.
TEST(Leftovers, AFailingSeekCloseOrDeleteAnywhereInAnImportLeavesTheOldFilesOrTheNew) {
  using testing_support::FailingCall;
  using testing_support::FailingWritePlatform;
  const ImportCase import;
  std::map<std::string, std::string> imported;
  ASSERT_NO_FATAL_FAILURE(import.Whole(imported));
  const store::ImportFile& customers = import.customers;
  const store::ImportFile& invoices = import.invoices;
  const std::pair<FailingCall FailingWritePlatform::*, const char*> calls[] = {
      {&FailingWritePlatform::seeks, "seek "},
      {&FailingWritePlatform::closes, "close "},
      {&FailingWritePlatform::deletes, "delete "},
  };
  for (auto [call, what] : calls) {
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE(what + std::to_string(failAt));
      store_testing::FailingSession session;
      WriteSoundData(session.dir);
      std::map<std::string, std::string> old = DataFiles(session.dir);
      session.host.*call = {.failAt = failAt, .error = platform::kDriveNotReady};
      store::ImportResult result = store::ImportRecords(customers, invoices);
      const bool failed = (session.host.*call).calls >= failAt;
      session.host.*call = {};
      EXPECT_EQ(store::SettleLeftovers().failure, "");
      std::map<std::string, std::string> now = DataFiles(session.dir);
      EXPECT_TRUE(now == old || now == imported) << result.failure;
      // An import that failed ends as imported only when it said the next start finishes it.
      EXPECT_EQ(now == imported, result.done || result.failure.find("the next start") != std::string::npos)
          << result.failure;
      EXPECT_TRUE(store::ListLeftovers().empty());
      store::DataCheckResult check = store::CheckDataFiles();
      EXPECT_TRUE(check.problems.empty()) << check.problems.front();
      if (!failed) break;
    }
  }
}

}  // namespace

// The import of large CSV files: read a chunk at a time by several threads, a fault deep in the
// file is told at its line (blank lines and quoted texts across the chunks),
// every fault is counted and the first ones listed, and the record files never grow past the
// largest the suite keeps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "store/directory/data_import.h"
#include "store/records/record_limits.h"
#include "store/directory/data_setup.h"
#include "store/records/record_files.h"
#include "tests/support/session.h"

namespace {

// Invoices after a byte order mark, each row followed by a blank line (row i on line 2 + 2i), with
// quoted texts; the date of row badDate is not a date, and row twice takes the number of row 0.
std::string InvoiceRows(int rows, int badDate = -1, int twice = -1) {
  std::string text = "\xEF\xBB\xBFInvNumber,InvCustNumber,InvCustName,InvDate,InvComment1\r\n";
  for (int i = 0; i < rows; ++i) {
    text += std::to_string(i == twice ? 1000 : 1000 + i) + ",27,\"SMITH, JOHN\"," +
            (i == badDate ? "1996-13-01" : "1996-03-01") + ",\"one, \"\"quoted\"\"\"\r\n\r\n";
  }
  return text;
}

void NewDataFiles() {
  ASSERT_TRUE(store::CreateMissingRecordFiles().done);
  ASSERT_TRUE(store::BuildMissingIndexFiles().done);
}

TEST(DataImport, FaultsDeepInALargeFileAreToldAtTheirLines) {
  testing_support::Session session;
  NewDataFiles();
  std::string before = session.dir.Read("INVOICE.REC");
  store::ImportResult result = store::ImportRecords({}, store::ImportText("i.csv", InvoiceRows(40000, 30000, 34000)));
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{
                "i.csv, line 60002, column 4 (InvDate): not a date YYYY-MM-DD from 1950-01-02 to 2049-12-31",
                "i.csv, line 68002, column 1 (InvNumber): the invoice number 1000 is on line 2 too"}));
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), before);
  EXPECT_FALSE(session.dir.Exists("INVOICE.NEW"));

  // A fault of the text's form deep in the file ends the reading there.
  std::string text = InvoiceRows(40000, 20000);
  text.replace(text.find("39000,27,\"SMITH"), 9, "39000,27,SMI\"TH");
  result = store::ImportRecords({}, store::ImportText("i.csv", text));
  EXPECT_EQ(result.problems,
            (std::vector<std::string>{
                "i.csv, line 40002, column 4 (InvDate): not a date YYYY-MM-DD from 1950-01-02 to 2049-12-31",
                "i.csv, line 76002: a double quote inside a field that does not start with one"}));

  result = store::ImportRecords({}, store::ImportText("i.csv", InvoiceRows(40000)));
  ASSERT_TRUE(result.done) << result.failure;
  EXPECT_EQ(result.invoicesAdded, 40000);
  std::string file = session.dir.Read("INVOICE.REC");
  ASSERT_EQ(file.size(), 40001u * store::kInvoiceRecordSize);
  // The last record is the last row's.
  store::InvoiceRecord last = store::DecodeInvoiceRecord(std::span<const uint8_t, store::kInvoiceRecordSize>(
      reinterpret_cast<const uint8_t*>(file.data()) + 40000 * store::kInvoiceRecordSize, store::kInvoiceRecordSize));
  EXPECT_EQ(last.InvNumber, 40999);
  EXPECT_EQ(last.InvComment[0].substr(0, 16), "one, \"quoted\"   ");
}

TEST(DataImport, EveryFaultIsCountedAndTheFirstOnesListed) {
  testing_support::Session session;
  NewDataFiles();
  std::string text = "InvNumber,InvCustNumber,InvCustName,InvDate\r\n";
  for (int i = 0; i < 1500; ++i) text += std::to_string(1000 + i) + ",27,SMITH,1996-02-30\r\n";
  store::ImportResult result = store::ImportRecords({}, store::ImportText("i.csv", text));
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.problemCount, 1500u);
  ASSERT_EQ(result.problems.size(), store::kListedProblems);
  EXPECT_EQ(result.problems.front().substr(0, 27), "i.csv, line 2, column 4 (In");
  EXPECT_EQ(result.problems.back().substr(0, 30), "i.csv, line 1001, column 4 (In");
}

// An invoice file one record short of the largest (a sparse file of that length) takes one more
// invoice and no more; nothing is written when the rows would pass it.
TEST(DataImport, TheRecordFilesNeverGrowPastTheLargest) {
  testing_support::Session session;
  NewDataFiles();
  {
    int file = ::open(session.dir.File("INVOICE.REC").c_str(), O_WRONLY);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, static_cast<off_t>(store::kMostInvoiceRecords - 1) * store::kInvoiceRecordSize), 0);
    ::close(file);
  }
  std::string rows = "InvNumber,InvCustNumber,InvCustName,InvDate\r\n1,27,SMITH,1996-03-01\r\n";
  store::ImportResult result = store::ImportRecords({}, store::ImportText("i.csv", rows + "2,27,SMITH,1996-03-02\r\n"));
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.failure,
            "INVOICE.REC would hold more than 2,670,999 records, the most a record file of the suite holds (2 GB); it "
            "holds 2,670,998, so at most 1 invoices can be added");
  EXPECT_FALSE(session.dir.Exists("INVOICE.NEW"));
}

}  // namespace

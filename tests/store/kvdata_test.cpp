// kvdata as its users run it: init, demo, import, export, check and reindex on a directory, with
// their output and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/suite_clock.h"
#include "store/index/btree_index.h"
#include "store/records/record_keys.h"
#include "tests/store/kvdata_fixture.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tools/kvdata/kvdata.h"

namespace {

using store_testing::HostFile;
using store_testing::Kvdata;
using store_testing::ToolRun;

// Drives the kvdata commands through Kvdata in fresh temporary directories and judges them by exit
// status, printed text and the bytes left on disk. Files made by demo, init or import are read
// back raw, decoded by LiveInvoices or handed to another command such as check or export. Status 0
// stands for success, 1 for problems found or work refused, 2 for arguments it cannot use. Some
// tests go past the commands: one shifts the suite's clock through the environment, another alters
// indexes with the index operations.
const char* const kDataFiles[] = {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX",
                                  "INVNAME.NDX",  "INVNUMB.NDX", "ACCREC.NDX",  "SCREENS.OVL"};

std::map<std::string, std::string> Snapshot(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  }
  return files;
}

TEST(Kvdata, DemoThenCheckIsClean) {
  testing_support::TempDir dir;
  std::string data = dir.path() + "/demo";
  ToolRun demo = Kvdata({"demo", data, "--today", "2026-06-15"});
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_NE(demo.out.find("50 customers"), std::string::npos);
  EXPECT_NE(demo.out.find(", dated 2023-06-16 to 2026-06-15.\n"), std::string::npos) << demo.out;
  ToolRun check = Kvdata({"check", data});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "No problems found.\n");
  // The same seed and day give the same files; another seed or day other ones.
  std::string again = dir.path() + "/again";
  ASSERT_EQ(Kvdata({"demo", again, "--today", "2026-06-15"}).status, 0);
  std::string other = dir.path() + "/other";
  // This run gives no --today, so its dates follow the clock; the checks below look at its file
  // sizes, which follow from the counts.
  ASSERT_EQ(Kvdata({"demo", other, "--seed", "7", "--customers", "20", "--invoices", "30"}).status, 0);
  std::string later = dir.path() + "/later";
  ASSERT_EQ(Kvdata({"demo", later, "--today", "2026-06-16"}).status, 0);
  // The indexes are compared byte for byte along with the record files, so building them must
  // depend on nothing but the arguments either.
  for (const char* name : kDataFiles) {
    EXPECT_EQ(HostFile(data + "/" + name), HostFile(again + "/" + name)) << name;
  }
  EXPECT_NE(HostFile(data + "/INVOICE.REC"), HostFile(later + "/INVOICE.REC"));
  // Record files begin with a slot that holds no customer or invoice, so 20 customers take 21
  // records of 268 bytes, 5,628 in all, and 30 invoices take 31 of 804, 24,924 in all.
  EXPECT_EQ(HostFile(other + "/CUSTOMER.REC").size(), 21u * 268);
  EXPECT_EQ(HostFile(other + "/INVOICE.REC").size(), 31u * 804);
  // A directory that holds records is not filled again.
  ToolRun twice = Kvdata({"demo", data});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("holds customers or invoices already"), std::string::npos);
}

// Decodes the raw file without going through kvdata or its indexes. The walk starts one record in,
// past the slot that holds no invoice, stops before a record cut short at the end, and leaves out
// erased ones; an absent file gives an empty list.
std::vector<store::InvoiceRecord> LiveInvoices(const std::string& directory) {
  std::string bytes = HostFile(directory + "/INVOICE.REC");
  std::vector<store::InvoiceRecord> invoices;
  for (size_t at = store::kInvoiceRecordSize; at + store::kInvoiceRecordSize <= bytes.size();
       at += store::kInvoiceRecordSize) {
    auto data = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    store::InvoiceRecord record = store::DecodeInvoiceRecord(std::span<const uint8_t, store::kInvoiceRecordSize>(
        data, store::kInvoiceRecordSize));
    if (!store::IsErasedName(record.InvCustName)) invoices.push_back(record);
  }
  return invoices;
}

// The day number of a date, for the ages of the demo invoices.
int DayOf(int32_t key) {
  // Splits a yyyymmdd key by its decimal digits: 19960301 gives year 1996, 19960301 / 100 % 100 =
  // 3 and 19960301 % 100 = 1. Going through sys_days makes the difference of two results a true
  // count of days across months and leap years.
  auto ymd = std::chrono::year_month_day(std::chrono::year(key / 10000), std::chrono::month(key / 100 % 100),
                                         std::chrono::day(key % 100));
  return static_cast<int>(std::chrono::sys_days(ymd).time_since_epoch().count());
}

// The demo company lives on the day given: its invoices lie in the three years up to it, with the
// usual mix of counter sales, accounts paid within their terms, paid late, overdue and not yet due.
TEST(Kvdata, DemoInvoicesLieInTheThreeYearsUpToToday) {
  for (const char* today : {"2026-06-15", "2028-02-29"}) {
    testing_support::TempDir dir;
    std::string data = dir.path() + "/demo";
    ASSERT_EQ(Kvdata({"demo", data, "--today", today, "--invoices", "1500"}).status, 0) << today;
    int32_t todayKey = std::stoi(std::string(today).substr(0, 4) + std::string(today).substr(5, 2) +
                                 std::string(today).substr(8, 2));
    int last = DayOf(todayKey);
    int withinTerms = 0, late = 0, overdue = 0, notYetDue = 0, counter = 0;
    int32_t first = INT32_MAX, newest = 0;
    for (const store::InvoiceRecord& inv : LiveInvoices(data)) {
      first = std::min(first, inv.InvDate);
      newest = std::max(newest, inv.InvDate);
      int day = DayOf(inv.InvDate);
      // Days allowed by the terms code: 0 for 1 to 3, 10 for 6, 15 for 7 and 30 for 8. Other codes
      // would fall into the 30 as well, which is why the assertion after it refuses them.
      int terms = inv.InvTerms >= 1 && inv.InvTerms <= 3 ? 0 : inv.InvTerms == 6 ? 10 : inv.InvTerms == 7 ? 15 : 30;
      ASSERT_TRUE(inv.InvTerms >= 1 && inv.InvTerms <= 8 && inv.InvTerms != 4 && inv.InvTerms != 5) << inv.InvTerms;
      if (inv.InvPaidDate == store::kNoDate) {
        (last - day > terms ? overdue : notYetDue)++;
        continue;
      }
      int paid = DayOf(inv.InvPaidDate);
      EXPECT_GE(paid, day) << inv.InvNumber;
      EXPECT_LE(paid, last) << inv.InvNumber;
      if (terms == 0) {
        EXPECT_EQ(paid, day) << "a counter sale is paid that day";
        ++counter;
      } else {
        (paid - day <= terms ? withinTerms : late)++;
      }
    }
    int count = withinTerms + late + overdue + notYetDue + counter;
    // From the day after the same day three years before (28 February for 29 February).
    int month = todayKey / 100 % 100, date = todayKey % 100;
    // Works on the key's digits: 20260615 gives 20230615, so the first invoice must be dated
    // 2023-06-16. For 20280229 the day is lowered to 28, giving 20250228 and a first date of
    // 2025-03-01; 20250229 would be no valid date.
    int32_t threeYearsBefore = (todayKey / 10000 - 3) * 10000 + month * 100 + (month == 2 && date == 29 ? 28 : date);
    EXPECT_EQ(DayOf(first), DayOf(threeYearsBefore) + 1) << today;
    EXPECT_EQ(newest, todayKey) << today;
    EXPECT_GT(withinTerms + counter, count * 8 / 10) << today << ": most are paid within their terms";
    EXPECT_GT(late, 10) << today;
    EXPECT_GT(overdue, 10) << today;
    EXPECT_GT(notYetDue, 5) << today;
    EXPECT_LT(late + overdue, count / 5) << today;
  }
}

// Without --today the demo's day is today by the suite's clock, which the user may have set.
TEST(Kvdata, DemoTakesTodayFromTheSuitesClock) {
  testing_support::TempDir dir;
  const char* given = std::getenv(platform::kClockOffsetVariable);
  std::string offset = given == nullptr ? "" : given;
  // Sets the clock back 3650 days of 86400 seconds, almost ten years, so a demo dated by the
  // host's own clock would fail the comparison below.
  setenv(platform::kClockOffsetVariable, std::to_string(-3650LL * 86400).c_str(), 1);
  auto dateKey = [] {
    platform::DateTime now = platform::SuiteClock().Now();
    return now.year * 10000 + now.month * 100 + now.day;
  };
  // The day is read before and after the run, since midnight may pass in between; either one is
  // accepted.
  int32_t before = dateKey();
  ToolRun demo = Kvdata({"demo", dir.path() + "/demo", "--invoices", "20"});
  int32_t after = dateKey();
  // The environment belongs to the whole process, so it is restored ahead of the assertions: a
  // failed ASSERT returns at once and would leave the shift to later tests. A variable that was
  // not set is removed rather than set to an empty string.
  if (given == nullptr) {
    unsetenv(platform::kClockOffsetVariable);
  } else {
    setenv(platform::kClockOffsetVariable, offset.c_str(), 1);
  }
  ASSERT_EQ(demo.status, 0) << demo.err;
  std::vector<store::InvoiceRecord> invoices = LiveInvoices(dir.path() + "/demo");
  ASSERT_FALSE(invoices.empty());
  int32_t newest = invoices.back().InvDate;
  EXPECT_TRUE(newest == before || newest == after) << newest << " " << before;

  for (const char* bad : {"2026-02-30", "26-06-15", "1952-12-31", "2050-01-01", "today"}) {
    ToolRun run = Kvdata({"demo", dir.path() + "/bad", "--today", bad});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_EQ(run.err.substr(0, 69), "kvdata: --today takes a date YYYY-MM-DD from 1953-01-01 to 2049-12-31") << bad;
  }
}

TEST(Kvdata, InitAddsOnlyWhatIsMissing) {
  testing_support::TempDir dir;
  ToolRun first = Kvdata({"init", dir.path()});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "Made CUSTOMER.REC, INVOICE.REC, CUSTNAME.NDX, CUSTNUMB.NDX, INVNAME.NDX, INVNUMB.NDX, "
                       "ACCREC.NDX, SCREENS.OVL.\n");
  EXPECT_EQ(Kvdata({"init", dir.path()}).out, "Nothing to do: the directory holds every data file already.\n");
  // Records of its own, one index gone, one damaged: only the missing index is made.
  store_testing::WriteCustomers(dir, {store_testing::Customer(27, "Smith")});
  // A file that exists counts as present whatever it holds, so init must leave this one alone.
  dir.Write("INVNUMB.NDX", "damaged");
  std::filesystem::remove(dir.File("CUSTNAME.NDX"));
  auto before = Snapshot(dir);
  ToolRun third = Kvdata({"init", dir.path()});
  EXPECT_EQ(third.out, "Made CUSTNAME.NDX.\n");
  auto after = Snapshot(dir);
  // Walks the earlier files, so the index that init adds is not compared. A file that had vanished
  // would be looked up as an empty string and differ from its earlier content.
  for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
  // init mends nothing: the damaged INVNUMB.NDX is still there for check to report.
  EXPECT_EQ(Kvdata({"check", dir.path()}).status, 1);
}

const char kCustomers[] =
    "CustNumber,CustLastName,CustFirstName,CustCity,CustArea1,CustPhone1,CustLastSale,CustTotalBusiness\r\n"
    "27,Smith,John,Austin,012,555-1234,1996-03-01,100.50\r\n"
    "28,\"O'Neil, Jr.\",Ann,Dallas,,,,\r\n";
// The figures agree with one another: 2.5 x 19.99 = 49.975, rounded to 49.98, and 5% tax of 2.499,
// rounded to 2.50, makes 52.48. Invoice 1001 has no paid date and 1002 has one, which
// CheckReportsEachProblemOnItsLine relies on to tell which of them belongs in the receivables
// index.
const char kInvoices[] =
    "InvNumber,InvCustNumber,InvCustName,InvDate,InvPaidDate,Item1Quant,Item1Desc,Item1Price,Item1Cat,Item1Total,"
    "InvTaxRate,InvTotal\r\n"
    "1001,27,\"SMITH, JOHN\",1996-03-01,,2.5,Widget,19.99,1,49.98,.05,52.48\r\n"
    "1002,28,\"O'NEIL, JR., ANN\",1996-03-02,1996-03-09,3,Bolt,1.00,2,3.00,0,3.00\r\n";

TEST(Kvdata, ImportThenExportGivesTheSameRecords) {
  testing_support::TempDir dir;
  dir.Write("c.csv", kCustomers);
  dir.Write("i.csv", kInvoices);
  std::string data = dir.Subdirectory("data");
  ToolRun import = Kvdata({"import", data, "--customers", dir.File("c.csv"), "--invoices", dir.File("i.csv")});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "Imported 2 customers and 2 invoices.\n");
  EXPECT_EQ(Kvdata({"check", data}).status, 0);

  ToolRun customers = Kvdata({"export", data, "customers"});
  ToolRun invoices = Kvdata({"export", data, "invoices"});
  ASSERT_EQ(customers.status, 0);
  // Export writes more columns than were imported: those the CSV lacked come out empty, as after
  // John, or as 0, like the field after 1001 below.
  EXPECT_NE(customers.out.find("27,Smith,John,,,Austin,,,,012,555-1234,,,,,,1996-03-01,100.50\r\n"), std::string::npos);
  EXPECT_NE(invoices.out.find("1001,0,27,\"SMITH, JOHN\",1996-03-01,,"), std::string::npos);
  dir.Write("c2.csv", customers.out);
  dir.Write("i2.csv", invoices.out);
  std::string copy = dir.Subdirectory("copy");
  ASSERT_EQ(Kvdata({"import", copy, "--customers", dir.File("c2.csv"), "--invoices", dir.File("i2.csv")}).status, 0);
  EXPECT_EQ(HostFile(data + "/INVOICE.REC"), HostFile(copy + "/INVOICE.REC"));
  EXPECT_EQ(Kvdata({"export", copy, "customers"}).out, customers.out);
}

// The demo company's records (erased customers and invoices among them) go out as CSV and come
// back into a new directory byte for byte.
TEST(Kvdata, DemoExportThenImportGivesTheSameRecordFiles) {
  testing_support::TempDir dir;
  std::string demo = dir.path() + "/demo";
  ASSERT_EQ(Kvdata({"demo", demo, "--customers", "60", "--invoices", "300", "--today", "2026-12-31"}).status, 0);
  ToolRun customers = Kvdata({"export", demo, "customers"});
  ToolRun invoices = Kvdata({"export", demo, "invoices"});
  ASSERT_EQ(customers.status, 0) << customers.err;
  ASSERT_EQ(invoices.status, 0) << invoices.err;
  dir.Write("c.csv", customers.out);
  dir.Write("i.csv", invoices.out);
  std::string copy = dir.Subdirectory("copy");
  ToolRun import = Kvdata({"import", copy, "--customers", dir.File("c.csv"), "--invoices", dir.File("i.csv")});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "Imported 60 customers and 300 invoices.\n");
  for (const char* name : {"CUSTOMER.REC", "INVOICE.REC"}) {
    EXPECT_EQ(HostFile(copy + "/" + name), HostFile(demo + "/" + name)) << name;
  }
}

TEST(Kvdata, ImportWithOneBadRowWritesNothingAndNamesTheRow) {
  struct Case {
    const char* name;
    std::string customers;  // appended to kCustomers
    std::string invoices;   // appended to kInvoices
    std::string problem;
  };
  const Case kCases[] = {
      {"a customer number that is no number", "x9,Jones,,,,,,\r\n", "", "c.csv, line 4, column 1 (CustNumber): not a whole number"},
      {"a customer number of seven digits", "1000000,Jones,,,,,,\r\n", "",
       "c.csv, line 4, column 1 (CustNumber): not a whole number from 0 to 999999"},
      {"a last name too long", "29," + std::string(31, 'J') + ",,,,,,\r\n", "",
       "c.csv, line 4, column 2 (CustLastName): longer than 30 characters"},
      {"a customer number twice", "27,Jones,,,,,,\r\n", "", "c.csv, line 4, column 1 (CustNumber): the customer number 27 is on line 2 too"},
      {"an impossible date", "29,Jones,,,,,1996-02-30,\r\n", "", "c.csv, line 4, column 7 (CustLastSale): not a date"},
      {"money with three decimals", "29,Jones,,,,,,1.005\r\n", "", "c.csv, line 4, column 8 (CustTotalBusiness): not an amount"},
      {"a category above 12", "", "1003,27,SMITH,1996-03-03,,1,Nut,1.00,13,1.00,0,1.00\r\n",
       "i.csv, line 4, column 9 (Item1Cat): not a whole number from 0 to 12"},
      {"an invoice's customer number of seven digits", "", "1003,1000000,NOBODY,1996-03-03,,1,Nut,1.00,1,1.00,0,1.00\r\n",
       "i.csv, line 4, column 2 (InvCustNumber): not a whole number from -1 to 999999"},
      {"an invoice number twice", "", "1001,27,SMITH,1996-03-03,,1,Nut,1.00,1,1.00,0,1.00\r\n",
       "i.csv, line 4, column 1 (InvNumber): the invoice number 1001 is on line 2 too"},
      {"a quantity beyond the code", "", "1003,27,SMITH,1996-03-03,,123.45,Nut,1.00,1,1.00,0,1.00\r\n",
       "i.csv, line 4, column 6 (Item1Quant): not a quantity"},
      {"a row cut short", "", "1003,27,SMITH\r\n", "i.csv, line 4: the row has 3 fields, the first row 12"},
  };
  for (const Case& c : kCases) {
    testing_support::TempDir dir;
    dir.Write("c.csv", kCustomers + c.customers);
    dir.Write("i.csv", kInvoices + c.invoices);
    std::string data = dir.Subdirectory("data");
    // init gives the directory its eight files first, so the comparison below would show an import
    // that had begun to write.
    ASSERT_EQ(Kvdata({"init", data}).status, 0);
    std::map<std::string, std::string> before;
    for (const char* name : kDataFiles) before[name] = HostFile(data + "/" + name);
    ToolRun run = Kvdata({"import", data, "--customers", dir.File("c.csv"), "--invoices", dir.File("i.csv")});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find(std::string(dir.File("")) + c.problem), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find("nothing was imported"), std::string::npos) << c.name;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      ++files;
      // A file that import left behind under a new name has no entry in before and would be
      // compared with an empty string; the count below catches it even when it is empty, and a
      // deleted file as well.
      EXPECT_EQ(HostFile(entry.path().string()), before[entry.path().filename().string()]) << c.name << ": " << entry.path();
    }
    EXPECT_EQ(files, 8u) << c.name;
  }
}

TEST(Kvdata, CheckReportsEachProblemOnItsLine) {
  testing_support::TempDir dir;
  dir.Write("c.csv", kCustomers);
  dir.Write("i.csv", kInvoices);
  std::string data = dir.Subdirectory("data");
  ASSERT_EQ(Kvdata({"import", data, "--customers", dir.File("c.csv"), "--invoices", dir.File("i.csv")}).status, 0);
  {
    // Damage the indexes through the index operations: the unpaid invoice 1001 (record 2) leaves
    // ACCREC.NDX and the paid 1002 (record 3) goes in; a key for a record that is not there.
    platform::TestOptions options;
    options.directory = data;
    platform::TestPlatform host(options);
    platform::ProgramScope scope(host);
    store::IndexFile accrec, numbers;
    ASSERT_EQ(store::IndexOpen(accrec, "ACCREC.NDX", 34, 20, 6), 0);
    int32_t record = 0;
    // The key is made from the record's fields and its record number, so these must match the
    // imported row for the delete to find its entry.
    store::InvoiceRecord unpaid = store_testing::Invoice(1001, 27, "SMITH, JOHN", 19960301);
    store::InvoiceRecord paid = store_testing::Invoice(1002, 28, "O'NEIL, JR., ANN", 19960302, 19960309);
    ASSERT_EQ(store::IndexDelete(accrec, store::InvoiceNameKey(unpaid, 2), record), 0);
    ASSERT_EQ(store::IndexInsert(accrec, store::InvoiceNameKey(paid, 3), 3), 0);
    store::IndexClose(accrec);
    ASSERT_EQ(store::IndexOpen(numbers, "INVNUMB.NDX", 4, 20, 6), 0);
    // 2000 is 0x7D0, stored low byte first as D0 07 00 00, the key that check prints below. The
    // import made records 2 and 3, so record 9 does not exist.
    ASSERT_EQ(store::IndexInsert(numbers, store::NumberKeyOf(2000), 9), 0);
    store::IndexClose(numbers);
  }
  ToolRun check = Kvdata({"check", data});
  EXPECT_EQ(check.status, 1);
  // Compared as one whole text, so the order of the findings counts too: INVNUMB.NDX ahead of
  // ACCREC.NDX, and a wrong entry ahead of a missing one.
  EXPECT_EQ(check.out,
            "INVNUMB.NDX: the key <D0><07><00><00> points to record 9, which does not exist\n"
            "ACCREC.NDX: the paid record 3 (invoice 1002) is in the receivables index\n"
            "ACCREC.NDX: the unpaid record 2 (invoice 1001) is missing\n"
            "3 problem(s) found.\n");
  ASSERT_EQ(Kvdata({"reindex", data}).status, 0);
  EXPECT_EQ(Kvdata({"check", data}).status, 0);
}

TEST(Kvdata, UsageAndExitStatus) {
  testing_support::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of standard error; empty: none
  };
  // Wrong arguments and inputs that cannot be read end with 2; the last case, a directory without
  // data files, is valid usage and ends with 1.
  const Case kCases[] = {
      {{}, 2, "kvdata: no command given\n\nUsage: kvdata COMMAND DIR"},
      {{"frobnicate", dir.path()}, 2, "kvdata: unknown command 'frobnicate'"},
      {{"check"}, 2, "kvdata: check needs the data directory"},
      {{"check", dir.path() + "/missing"}, 2, "kvdata: cannot read the data directory"},
      {{"demo", dir.path() + "/d", "--invoices"}, 2, "kvdata: --invoices needs a value"},
      {{"demo", dir.path() + "/d", "--invoices", "many"}, 2, "kvdata: --invoices takes a whole number from 0"},
      {{"demo", dir.path() + "/d", "--color", "1"}, 2, "kvdata: unknown option '--color' for demo"},
      {{"export", dir.path(), "orders"}, 2, "kvdata: export takes 'customers' or 'invoices'"},
      {{"import", dir.path()}, 2, "kvdata: import needs --customers FILE.csv"},
      {{"import", dir.path(), "--customers", dir.path() + "/none.csv"}, 2, "kvdata: cannot read "},
      // A pipe cannot be read twice, and opening one never waits for its writer.
      {{"import", dir.path(), "--invoices", dir.path() + "/pipe.csv"}, 2,
       "kvdata: cannot read " + dir.path() + "/pipe.csv (import reads a regular file, twice"},
      {{"check", dir.path()}, 1, ""},
  };
  // The pipe has no writer, so a plain blocking open for reading would hang the test here instead
  // of failing.
  ASSERT_EQ(::mkfifo((dir.path() + "/pipe.csv").c_str(), 0600), 0);
  for (const Case& c : kCases) {
    ToolRun run = Kvdata(c.args);
    std::string line = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(run.status, c.status) << line << " " << run.err;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << line;
  }
  ToolRun help = Kvdata({"--help"});
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to standard output with status 0, while the usage text after a
  // missing command goes to standard error with status 2.
  EXPECT_EQ(help.out, kvdata::UsageText());
  EXPECT_TRUE(help.err.empty());
}

}  // namespace

// kvdata list as its users run it: the options each list refuses, the selections of the ledger and
// the paid list, the customer lists, the text table, and a damaged index met half way.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "store/csv/csv.h"
#include "tests/store/lists_fixture.h"

namespace {

using store_testing::Kvdata;
using store_testing::ToolRun;

// Takes the first field of each parsed row, the column header included: a list that prints
// "InvNumber,..." and then "1009,..." gives {"InvNumber", "1009"}. Callers must expect the header
// in front or drop it. A row without fields would throw from at(0) rather than be skipped.
std::vector<std::string> FirstFields(const std::string& csv) {
  std::vector<std::string> fields;
  for (const store::CsvRow& row : store::ParseCsv(csv).rows) fields.push_back(row.fields.at(0));
  return fields;
}

TEST(ListsOptions, BadInputIsOneLineExitTwoAndNothingOnStandardOutput) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  // The cases near a limit come in kinds. 32768 is one past the largest employee number;
  // 2026-02-30 has the right form but is no calendar day; 2050-01-01 is a real day that --today
  // still refuses. Customer 99 stands on invoice 1009 but has no customer record, so it counts as
  // not on file.
  const struct {
    std::vector<std::string> words;
    // A part of the message, looked up anywhere in the error output, so the wording around it may
    // change without breaking the case.
    const char* said;
  } kCases[] = {
      {{}, "list needs the name of a list"},
      {{"ledgers"}, "unknown list 'ledgers'"},
      {{"ledger", "--form", "2026-01-01"}, "unknown option '--form'"},
      {{"ledger", "extra"}, "unexpected 'extra'"},
      {{"ledger", "--from"}, "--from needs a value"},
      {{"ledger", "--from", "2026-13-01"}, "--from takes a date YYYY-MM-DD"},
      {{"ledger", "--to", "31/12/2026"}, "--to takes a date YYYY-MM-DD"},
      {{"ledger", "--from", "2026-02-30"}, "--from takes a date"},
      {{"ledger", "--from", ""}, "--from takes a date"},
      {{"paid", "--from", "2026-12-31", "--to", "2026-01-01"}, "the range ends (--to 2026-01-01) before it starts"},
      {{"ledger", "--from", "2026-01-01", "--from", "2026-02-01"}, "--from given twice"},
      {{"ledger", "--csv", "--csv"}, "--csv given twice"},
      {{"ledger", "--employee", "-1"}, "--employee takes a whole number from 0 to 32767"},
      {{"ledger", "--employee", "32768"}, "--employee takes a whole number"},
      {{"ledger", "--customer", "27x"}, "--customer takes a whole number"},
      {{"ledger", "--employee", "3", "--customer", "27"}, "not both"},
      {{"ledger", "--customer", "99"}, "no customer number 99 on file"},
      {{"ledger", "--today", "2026-06-30"}, "the ledger list takes no --today"},
      {{"receivables", "--from", "2026-01-01"}, "the receivables list takes no --from"},
      {{"aging", "--employee", "3"}, "the aging list takes no --employee"},
      {{"paid", "--customer", "27"}, "the paid list takes no --customer"},
      {{"directory", "--today", "2026-06-30"}, "the directory list takes no --today"},
      {{"receivables", "--today", "2050-01-01"}, "--today takes a date"},
  };
  for (const auto& c : kCases) {
    // The words of a case follow the directory, so the case with no words runs kvdata list with a
    // directory and no list name.
    std::vector<std::string> args = {"list", data};
    args.insert(args.end(), c.words.begin(), c.words.end());
    const ToolRun run = Kvdata(args);
    std::string shown;
    for (const std::string& word : c.words) shown += " " + word;
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << shown << ": " << run.err;
    // The first line break must also be the last character. With empty output both sides would be
    // npos and agree, so it is the search for the message above that catches a silent failure.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": one line, " << run.err;
  }
}

TEST(ListsOptions, SelectionsOfTheInvoiceLists) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  // Both ends of a range count: --from 2026-04-30 --to 2026-05-31 keeps 1004 and 1001, dated on
  // those very days. In the full ledger GHOST comes before O"NEIL and SMITH, and Smith's invoices
  // run by date from 1010 (2026-01-15) to 1007 (2026-07-01), not by number. A selection that
  // matches nothing, such as employee 9, still prints its totals row.
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> rows;  // InvNumber of each row, the totals row last
  } kCases[] = {
      // INVNAME.NDX order: name, customer number, date.
      {{"ledger"}, {"1009", "1008", "1010", "1006", "1005", "1004", "1003", "1002", "1001", "1007", "TOTALS"}},
      {{"ledger", "--from", "2026-04-30", "--to", "2026-05-31"}, {"1004", "1003", "1002", "1001", "TOTALS"}},
      {{"ledger", "--from", "2026-06-30"}, {"1008", "1007", "TOTALS"}},
      {{"ledger", "--to", "2025-12-31"}, {"1009", "TOTALS"}},
      {{"ledger", "--employee", "4"}, {"1010", "1004", "1003", "TOTALS"}},
      {{"ledger", "--employee", "9"}, {"TOTALS"}},
      {{"ledger", "--customer", "28"}, {"1008", "TOTALS"}},
      {{"ledger", "--customer", "27", "--from", "2026-05-01", "--to", "2026-05-30"}, {"1003", "1002", "TOTALS"}},
      {{"paid"}, {"1010", "TOTALS"}},
      {{"paid", "--from", "2026-06-02"}, {"TOTALS"}},
      {{"receivables", "--today", "2026-06-30"},
       {"1009", "1008", "1006", "1005", "1004", "1003", "1002", "1001", "1007", "TOTALS"}},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"list", data};
    args.insert(args.end(), c.words.begin(), c.words.end());
    args.push_back("--csv");
    const ToolRun run = Kvdata(args);
    std::string shown;
    for (const std::string& word : c.words) shown += " " + word;
    // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECTs below
    // let the loop go on.
    ASSERT_EQ(run.status, 0) << shown << ": " << run.err;
    std::vector<std::string> rows = FirstFields(run.out);
    // Needed before front() and erase(), which are undefined on an empty vector.
    ASSERT_FALSE(rows.empty()) << shown;
    EXPECT_EQ(rows.front(), "InvNumber") << shown;
    // The expected rows hold no column header, so it goes before the comparison.
    rows.erase(rows.begin());
    EXPECT_EQ(rows, c.rows) << shown;
  }
}

TEST(ListsOptions, CustomerListsAndTheirLabelLines) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  // Only an empty first address line closes up. Smith's empty second line stays as a blank Line3,
  // with the city in Line4, while O"Neil's city is already in Line3. Without a state the comma
  // goes too: "Decatur 62521" against "Springfield, IL 62701".
  const ToolRun labels = Kvdata({"list", data, "labels", "--csv"});
  ASSERT_EQ(labels.status, 0) << labels.err;
  // O"Neil has no first address line: the lines below it move up. No totals row.
  EXPECT_EQ(labels.out,
            "CustNumber,CustFirstName,CustLastName,CustAddress1,CustAddress2,CustCity,CustState,CustZip,CustAddress3,"
            "Line1,Line2,Line3,Line4,Line5\r\n"
            "28,Ann,\"O\"\"Neil, Jr.\",,4 Oak Avenue,Decatur,,62521,,\"Ann O\"\"Neil, Jr.\",4 Oak Avenue,Decatur 62521,,\r\n"
            "27,John,Smith,12 Elm Street,,Springfield,IL,62701,,John Smith,12 Elm Street,,\"Springfield, IL 62701\",\r\n");
  // Rows come in name order, so 28 (O"Neil) stands before 27 (Smith).
  const ToolRun telephone = Kvdata({"list", data, "telephone", "--csv"});
  EXPECT_EQ(telephone.out,
            "CustNumber,CustLastName,CustFirstName,CustArea1,CustPhone1,CustExt1,CustArea2,CustPhone2,CustExt2\r\n"
            "28,\"O\"\"Neil, Jr.\",Ann,,,,,,\r\n"
            "27,Smith,John,012,555-1234,,,,\r\n");
  EXPECT_EQ(FirstFields(Kvdata({"list", data, "directory", "--csv"}).out),
            (std::vector<std::string>{"CustNumber", "28", "27"}));
}

// Without --csv: the same rows, each column as wide as its values, numbers to the right.
TEST(ListsOptions, TheTextTable) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  const ToolRun table = Kvdata({"list", data, "telephone"});
  ASSERT_EQ(table.status, 0) << table.err;
  // The text table ends its lines with a bare \n, where the CSV has \r\n, and a row stops after
  // its last value: nothing, not even blanks, follows "Ann".
  EXPECT_EQ(table.out,
            " CustNumber  CustLastName                    CustFirstName         CustArea1  CustPhone1   CustExt1  "
            "CustArea2  CustPhone2   CustExt2\n"
            "-----------  ------------------------------  --------------------  ---------  -----------  --------  "
            "---------  -----------  --------\n"
            "         28  O\"Neil, Jr.                     Ann\n"
            "         27  Smith                           John                        012  555-1234\n");
  const ToolRun paid = Kvdata({"list", data, "paid"});
  std::istringstream lines(paid.out);
  std::string line, last;
  int count = 0;
  while (std::getline(lines, line)) ++count, last = line;
  EXPECT_EQ(count, 5);  // names, rule, the invoice, rule, totals
  // TOTALS is set to the right in the 11-wide number column: 5 blanks and 6 letters.
  EXPECT_TRUE(last.starts_with("     TOTALS")) << last;
  EXPECT_NE(last.find("NUMBER OF ITEMS: 1"), std::string::npos) << last;
}

// Output that cannot be written: the list stops and kvdata says so, exit status 2.
TEST(ListsOptions, OutputThatCannotBeWrittenIsExitTwo) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  for (const char* list : {"ledger", "aging", "labels"}) {
    for (const bool csv : {true, false}) {
      std::vector<std::string> args = {"list", data, list};
      if (csv) args.push_back("--csv");
      // A stream without a buffer is in the bad state from the start, so no real full disk is
      // needed.
      std::ostream out(nullptr);  // every write fails
      std::ostringstream err;
      kvdata::Host host = store_testing::TestHost();
      // The text returned here is what the message shows in parentheses.
      host.outputFailure = [] { return std::string("No space left on device"); };
      EXPECT_EQ(kvdata::RunKvdata(args, out, err, host), 2) << list << (csv ? " --csv" : "");
      // Compared whole, so a second message or a repeated one would fail too.
      EXPECT_EQ(err.str(), "kvdata: cannot write the standard output (No space left on device)\n") << list;
    }
  }
}

// A damaged index met during the list: the rows so far, no totals, the lines kvdata check gives
// for the file on the error output, exit status 1.
TEST(ListsOptions, ADamagedIndexEndsTheListWithoutTotals) {
  testing_support::TempDir dir;
  const std::string data = dir.Subdirectory("demo");
  // Enough invoices that the ledger's index needs a second node, which the size check below
  // confirms.
  ASSERT_EQ(Kvdata({"demo", data, "--customers", "50", "--invoices", "400", "--today", "2026-12-31"}).status, 0);
  // Taken before the index is damaged, as the measure for the cut-off list.
  const ToolRun whole = Kvdata({"list", data, "ledger", "--csv"});
  ASSERT_EQ(whole.status, 0);
  // The second node of INVNAME.NDX claims more entries than a node holds.
  std::string index = store_testing::HostFile(data + "/INVNAME.NDX");
  // The header takes 16 bytes and each node 1690, so the second node starts at 1706 and the bytes
  // changed are 1714 and 1715. Read low byte first, FF 7F is 32767.
  const size_t node = 16 + 1690;
  ASSERT_GT(index.size(), node + 10);
  index[node + 8] = '\xFF';
  index[node + 9] = '\x7F';
  // The path is relative to dir, so this overwrites the same file that was read through data.
  dir.Write("demo/INVNAME.NDX", index);

  const ToolRun run = Kvdata({"list", data, "ledger", "--csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("InvNumber,"));
  EXPECT_EQ(run.out.find("TOTALS"), std::string::npos);
  // An empty output would pass as a beginning too; the check for the column header above rules
  // that out.
  EXPECT_TRUE(whole.out.starts_with(run.out)) << "the rows before the damage, as the whole list has them";
  const ToolRun check = Kvdata({"check", data});
  std::istringstream said(run.err);
  std::string line;
  int fromCheck = 0;
  while (std::getline(said, line)) {
    // The error output mixes kvdata's own line with lines about the file; only the latter are
    // looked up in the output of check.
    if (line.starts_with("kvdata: ")) {
      EXPECT_NE(line.find("the list is not complete: INVNAME.NDX is damaged"), std::string::npos) << line;
      continue;
    }
    EXPECT_TRUE(line.starts_with("INVNAME.NDX: ")) << line;
    // The added line break makes the match run to the end of a line, so a message cut short does
    // not pass.
    EXPECT_NE(check.out.find(line + "\n"), std::string::npos) << line;
    ++fromCheck;
  }
  // Without this count, an error output holding no line about the index would pass the loop.
  EXPECT_GT(fromCheck, 0) << run.err;
}

}  // namespace

// The printed packing list, byte for byte: 66-line pages of 13 heading lines, 50 numbered item
// lines and 3 blank lines, as many pages as the last described line needs, for every copy.
#include <gtest/gtest.h>

#include "packing/list_printing.h"
#include "packing/packing_state.h"
#include "tests/support/session.h"

namespace {

using packing::Line;
using testing_support::Session;

std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// Splits the printout at each CR LF and drops those two bytes, so an empty printed line gives an
// empty string. A last line without CR LF fails the test and is left out; without the break, npos
// + 2 would wrap to 1 and the scan would start over.
std::vector<std::string> PrintedLines(const std::string& printed) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < printed.size()) {
    size_t end = printed.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a printed line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The company of the fixture: six header lines, one of them empty and one with trailing blanks.
void SetUpCompany() {
  packing::PageHeaderLine = {"ACME SUPPLY CO.", "12 MAIN STREET", "SPRINGFIELD", "", "(555) 123-4567", "TRAILING   "};
  packing::TodayText = "03/15/96";
}

// Price and total are in cents: 1200 prints as 12.00. The total is stored as given, not worked out
// from quantity and price. desc may have at most 36 characters: a longer one gives Blanks a
// negative count, which becomes a huge size and makes std::string throw.
void Describe(int n, const char* desc, float quantity, int32_t price, int32_t total) {
  Line(n).LineDesc = std::string(desc) + Blanks(36 - static_cast<int>(std::string(desc).size()));
  Line(n).LineQuant = quantity;
  Line(n).LinePrice = price;
  Line(n).LineTotal = total;
}

// The 13 heading lines of a page of the fixture company, written out by hand.
std::vector<std::string> Heading(const char* pageText, const char* totalLine, int totalColumn) {
  // A company line starts after 39 blanks less half its length, rounded up: 15 characters give 39
  // - 8 = 31, the 8 of the date plus 23. The empty line therefore prints as 39 blanks, and
  // TRAILING gets 35 because the blanks behind its 8 letters don't count. totalColumn counts from
  // 1.
  return {
      std::string(79, '_'),
      "03/15/96" + Blanks(23) + "ACME SUPPLY CO." + Blanks(25) + pageText,
      Blanks(32) + "12 MAIN STREET",
      Blanks(33) + "SPRINGFIELD",
      Blanks(39),
      Blanks(32) + "(555) 123-4567",
      Blanks(35) + "TRAILING",
      "",
      Blanks(totalColumn - 1) + totalLine,
      "",
      "Ref#" + Blanks(4) + "Quant" + Blanks(15) + "Description" + Blanks(16) + "Price Each" + Blanks(9) + "Total",
      std::string(79, '_'),
      "   |",
  };
}

// An item line of a line without anything on it.
std::string EmptyItem(int n) {
  // The number with two blanks is cut to three characters, so 2 keeps two blanks before the bar,
  // 10 keeps one and 675 none.
  std::string number = std::to_string(n) + "  ";
  return number.substr(0, 3) + "|" + Blanks(7);
}

TEST(PrintPackingList, OneDescribedLinePrintsOneFullPagePerCopy) {
  Session session;
  session.Run([] {
    packing::ResetPackingState();
    SetUpCompany();
    Describe(1, "WIDGET", 2.5f, 1200, 3000);
    packing::PrintPackingList("7", 2);
  });
  std::vector<std::string> page = Heading(" PAGE: 1", "PACKING LIST #7  TOTAL = $30.00", 24);
  // Dots fill the description up to its 36 characters, and the line comes to 4 + 9 + 3 + 36 + 2 +
  // 11 + 3 + 11 = 79.
  page.push_back("1  |      2.5   WIDGET" + std::string(30, '.') + Blanks(2) + "$     12.00" + Blanks(3) + "$     30.00");
  for (int n = 2; n <= 50; ++n) page.push_back(EmptyItem(n));
  page.insert(page.end(), 3, "");
  ASSERT_EQ(page.size(), 66u);
  EXPECT_EQ(page[13].size(), 79u);
  EXPECT_EQ(page[14], "2  |       ");
  EXPECT_EQ(page[22], "10 |       ");

  std::string expected;
  for (int copy = 0; copy < 2; ++copy) {
    for (const std::string& line : page) expected += line + "\r\n";
  }
  EXPECT_EQ(session.host.printed, expected);
  EXPECT_EQ(session.host.printJobs.size(), 1u);
}

TEST(PrintPackingList, PagesFollowTheLastDescribedLine) {
  struct Case {
    int last;
    int pagesPerCopy;
  };
  const Case kCases[] = {{50, 1}, {51, 2}, {660, 14}};
  for (const Case& c : kCases) {
    Session session;
    session.Run([&] {
    packing::ResetPackingState();
      SetUpCompany();
      Describe(2, "NO QUANTITY", 0, 0, 0);
      Describe(c.last, std::string(36, 'X').c_str(), 3, 0, 0);  // full width, no price
      Line(c.last + 1).LineTotal = 12345;  // a total below the last description counts in the heading
      packing::PrintPackingList("12", 2);
    });
    std::vector<std::string> lines = PrintedLines(session.host.printed);
    int pages = c.pagesPerCopy;
    // Page 14 would hold items 651 to 700, but the list ends at 675: after 13 full pages come 13
    // heading lines, 25 items and 3 blank lines, 899 lines a copy.
    size_t perCopy = static_cast<size_t>(pages == 14 ? 13 * 66 + 13 + 25 + 3 : pages * 66);
    ASSERT_EQ(lines.size(), 2 * perCopy) << c.last;
    EXPECT_TRUE(std::equal(lines.begin(), lines.begin() + static_cast<long>(perCopy), lines.begin() + static_cast<long>(perCopy)))
        << c.last << ": the two copies differ";

    for (int page = 1; page <= pages; ++page) {
      size_t top = static_cast<size_t>((page - 1) * 66);
      std::string pageText = " PAGE: " + std::to_string(page);
      // Only the last 8 characters stay: page 1 keeps its leading blank and page 14 loses it, so
      // the heading line is 79 wide either way.
      pageText = pageText.substr(pageText.size() > 8 ? pageText.size() - 8 : 0);
      std::vector<std::string> heading = Heading(pageText.c_str(), "PACKING LIST #12  TOTAL = $123.45", 24);
      for (size_t i = 0; i < heading.size(); ++i) {
        EXPECT_EQ(lines[top + i], heading[i]) << c.last << " page " << page << " heading line " << i + 1;
      }
      int firstItem = (page - 1) * 50 + 1;
      if (firstItem != 2 && firstItem != c.last) {
        EXPECT_EQ(lines[top + 13], EmptyItem(firstItem)) << c.last << " page " << page;
      }
    }
    // Index of the last described line in the first copy: for 660, 13 pages of 66 lines, 13
    // heading lines and 9 items come before it, 858 + 13 + 9 = 880.
    size_t lastItem = static_cast<size_t>((c.last - 1) / 50 * 66 + 13 + (c.last - 1) % 50);
    EXPECT_EQ(lines[lastItem], (std::to_string(c.last) + "  ").substr(0, 3) + "|        3   " + std::string(36, 'X')) << c.last;
    EXPECT_EQ(lines[14], "2  |" + Blanks(12) + "NO QUANTITY" + std::string(25, '.')) << c.last;
    if (pages == 14) {
      EXPECT_EQ(lines[perCopy - 4], "675|       ");
      EXPECT_EQ(lines[13 * 66 + 13], "651|       ");
    }
    EXPECT_EQ(lines[perCopy - 1], "") << c.last;
  }
}

TEST(PrintPackingList, QuantitiesInPlainDecimalsCutAfterOneDecimal) {
  struct Case {
    float quantity;
    const char* printed;  // the item line up to the description
  };
  // The number stands right-aligned in 5 columns after 4 blanks and pushes the rest along when
  // longer. 2.25 loses its last digit, 1e-5 shows no zero before the point, and the largest float
  // is its shortest digits 34028235 followed by zeros, not an exponent.
  const Case kCases[] = {
      {10000000.0f, "1  |    10000000   "},  // wider than its 5 columns: the description moves on
      {1e-5f, "1  |       .0   "},
      {2.25f, "1  |      2.2   "},
      {3.4028235e38f, "1  |    340282350000000000000000000000000000000   "},
  };
  for (const Case& c : kCases) {
    Session session;
    session.Run([&] {
      packing::ResetPackingState();
      SetUpCompany();
      Describe(1, "ODD", c.quantity, 0, 0);
      packing::PrintPackingList("1", 1);
    });
    std::vector<std::string> lines = PrintedLines(session.host.printed);
    ASSERT_GT(lines.size(), 13u) << c.printed;
    EXPECT_EQ(lines[13], std::string(c.printed) + "ODD" + std::string(33, '.')) << c.printed;
  }
}

TEST(PrintPackingList, ListWithoutDescriptionsPrintsNothing) {
  Session session;
  session.Run([] {
    packing::ResetPackingState();
    SetUpCompany();
    // A total alone does not make a line count as described, so there is no last line to page up
    // to and even the heading stays out.
    Line(5).LineTotal = 500;
    packing::PrintPackingList("1", 3);
  });
  EXPECT_EQ(session.host.printed, "");
}

TEST(PrintPackingList, EscStopsAtOnce) {
  Session session;
  session.host.Type("x{Esc}");
  session.Run([] {
    packing::ResetPackingState();
    SetUpCompany();
    // Item 80 needs two pages in each of two copies, 264 lines, so a printout of 13 heading lines
    // and 2 items can't be a finished one.
    Describe(80, "LATE", 1, 100, 100);
    packing::PrintPackingList("1", 2);
  });
  // Line 1 went out, the key "x" was passed over after it, Esc after line 2.
  std::vector<std::string> lines = PrintedLines(session.host.printed);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[14], EmptyItem(2));
}

}  // namespace

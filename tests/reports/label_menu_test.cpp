// The labels menu: every customer's label byte for byte, the test labels, the ranges of the five
// categories and the labels for accounts receivable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_main.h"
#include "tests/reports/print_fixture.h"

namespace {

using testing_support::Session;

using print_test::Printout;

// The first line of each printed label (a label is six lines, the last one Esc "P" and byte 18).
std::vector<std::string> LabelNames(const std::string& printed) {
  const std::vector<std::string> lines = print_test::PrintedLines(printed);
  std::vector<std::string> names;
  for (size_t i = 0; i + 6 <= lines.size(); i += 6) names.push_back(lines[i]);
  return names;
}

TEST(LabelsMenu, EveryCustomersLabel) {
  Session session;
  print_test::WriteFixture(session);
  print_test::ExpectPrintout(Printout(session, "LLAN"), "labels_all.txt");
}

TEST(LabelsMenu, TestLabelsUntilTheAnswerIsNo) {
  Session session;
  print_test::WriteFixture(session);
  Printout(session, "LLAY{Enter}N");
  // One job, the run's: the question between the printouts does not end it.
  ASSERT_EQ(session.host.printJobs.size(), 1u) << "two times three test labels, then the labels";
  std::string three;
  for (int label = 0; label < 3; ++label) {
    for (int line = 0; line < 5; ++line) three += std::string(33, 'X') + "\r\n";
    three += "\r\n";
  }
  const std::string& job = session.host.printJobs[0];
  ASSERT_EQ(job.substr(0, 2 * three.size()), three + three) << "Enter answers yes";
  EXPECT_EQ(LabelNames(job.substr(2 * three.size())).size(), 5u);
  // The test labels are a document of their own, the labels another: a PDF of each, the labels
  // alone laid out on a label sheet.
  const std::vector<std::string> marks = {"title:Labels", "document:test-labels@0",
                                          "document:test-labels@" + std::to_string(three.size()),
                                          "document:labels@" + std::to_string(2 * three.size())};
  EXPECT_EQ(session.host.printMarks, marks);
}

TEST(LabelsMenu, RangesOfTheCategories) {
  const struct {
    const char* category;
    const char* lowest;
    const char* highest;
    std::vector<std::string> names;
  } kCases[] = {
      {"A", "J", "L", {"MARY JONES", "WEI LI"}},  // "L" takes every name beginning with L
      {"A", "T", "Z", {}},
      {"B", "a", "b", {"WEI LI", "JANE O"}},     // typed in lower case: AUSTIN and BOSTON
      {"C", "IL", "IL", {"BOB ADAMS", "JOHN SMITH"}},
      {"D", "6", "7", {"BOB ADAMS", "MARY JONES", "JOHN SMITH"}},  // not 78701: "7" has no "|"
      {"E", "1", "99", {"MARY JONES"}},                           // its area code is -12
      {"E", "200", "700", {"JANE O", "JOHN SMITH"}},
  };
  for (const auto& c : kCases) {
    Session session;
    print_test::WriteFixture(session);
    const std::string keys = std::string("LB") + c.category + c.lowest + "{Enter}{Wait 1}" + c.highest +
                             "{Enter}{Wait 1}N{Wait 30}x";
    EXPECT_EQ(LabelNames(Printout(session, keys)), c.names) << c.category << " " << c.lowest << "-" << c.highest;
  }
}

TEST(LabelsMenu, AccountsReceivable) {
  Session session;
  print_test::WriteFixture(session);
  const std::string printed = Printout(session, "LCN");
  // One label per customer, the header record's none; a customer not on file gets the invoice's
  // name and a note.
  EXPECT_EQ(LabelNames(printed),
            (std::vector<std::string>{"(CASH CUSTOMER)", "MARY JONES", "WEI LI", "JANE O", "JOHN SMITH"}));
  EXPECT_EQ(print_test::PrintedLines(printed)[1], "Address NOT In Customer File");
}

}  // namespace

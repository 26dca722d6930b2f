// The sales category names and the sales tax settings.
#include <gtest/gtest.h>

#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::kClear;
using reconfigure_test::ErrorBeeps;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Saved;
using reconfigure_test::Session;
using reconfigure_test::Shows;

namespace setting = common::setting;

// Fields are reached by counting Enter keys, then cleared, retyped and left with F10, after which
// KV.CNF and the number of beeps are checked. Selection 9 holds the twelve category names;
// selection 10 asks a question first and then shows the tax rate, a flag for each category and the
// name of the tax field. The two are linked, since the tax screen builds its labels from the
// category names.
std::string Enters(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "{Enter}";
  return keys;
}

TEST(SalesCategories, RenamingTheTwelveCategories) {
  struct Case {
    const char* name;
    std::string keys;  // after "9{Enter}"
    std::vector<std::pair<int, std::string>> saved;
    int beeps;
  };
  // Enters(3) goes from name 1 to name 4. Padding depends on how the screen is left: with F1 at
  // name 5, "SOFTWARE" is stored as its 8 characters, but after 3 + 9 = 12 Enters the screen is
  // complete and three blanks fill it to 11. In the last case 13 letters are typed, 11 fit, and
  // the other two beep.
  const Case kCases[] = {
      {"F1 at name 5 keeps names 1 to 4 as typed", Enters(3) + kClear + "SOFTWARE{Enter}{F1}{F10}",
       {{setting::SalesCategoryName(4), "SOFTWARE"}, {setting::SalesCategoryName(5), "Sale Cat #5"}}, 0},
      {"a completed screen pads every name to 11", Enters(3) + kClear + "SOFTWARE" + Enters(9) + "{F10}",
       {{setting::SalesCategoryName(4), "SOFTWARE   "}, {setting::SalesCategoryName(12), "SHIPPING   "}}, 0},
      {"Up on name 1 beeps", "{Up}" + kClear + "BOOKS{F10}", {{setting::SalesCategoryName(1), "BOOKS"}}, 1},
      {"Up goes back a name", "{Enter}{Up}" + kClear + "BOOKS{F10}", {{setting::SalesCategoryName(1), "BOOKS"}}, 0},
      {"name 12 is entry 57", Enters(11) + kClear + "FREIGHT{F10}", {{setting::SalesCategoryName(12), "FREIGHT"}}, 0},
      {"a name holds 11 characters", kClear + "ABCDEFGHIJKLM{F10}", {{setting::SalesCategoryName(1), "ABCDEFGHIJK"}}, 2},
  };
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, "9{Enter}" + c.keys);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.name;
    for (const auto& [entry, value] : c.saved) EXPECT_EQ(Saved(session.dir, entry), value) << c.name << ", entry " << entry;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.name;
  }
}

TEST(SalesTax, TheQuestionAndTheScreenWithTheCategoryLabels) {
  Session session;
  // The snapshot keeps the question, which Y then replaces. The keys end there, so the fields are
  // still on the host's screen for the checks below.
  RunReconfigure(session, "10{Enter}{Snap}Y");
  const auto& host = session.host;
  ASSERT_EQ(host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(host.snapshots[0], "Sales Tax Laws vary a great deal from place to place. This routine"));
  EXPECT_TRUE(Shows(host.snapshots[0], "CONTINUE? (Y/N): "));
  EXPECT_EQ(host.Chars(2, 25, 28), " RESET SALES TAX PARAMETERS ");
  EXPECT_EQ(host.Chars(6, 16, 48), "Enter Sales Tax Percentage Rate.......:   .05---");
  EXPECT_EQ(host.Chars(7, 16, 45), "Charge Sales Tax on Sale Cat #1.......:   YES");
  // Flag n stands on row 6 + n, so category 11 is on row 17 and category 12 on row 18. The dots
  // make up for the length of the name: 11 characters and 7 dots, or 8 characters and 10 dots,
  // both put the colon in the same column.
  EXPECT_EQ(host.Chars(17, 16, 45), "Charge Sales Tax on LABOR CHRGS.......:   YES");
  EXPECT_EQ(host.Chars(18, 16, 45), "Charge Sales Tax on SHIPPING..........:   NO-");
  EXPECT_EQ(host.Chars(20, 34, 11), "SALES TAX  ");
  EXPECT_EQ(host.Chars(23, 6, 67), "(eg: 5% =.05   6.5% =.065   6.25% = .0625   10% =.10   12.5% =.125)");
}

TEST(SalesTax, TheFieldsTheirOrderAndTheirRefusals) {
  struct Case {
    const char* name;
    std::string keys;  // after "10{Enter}Y"
    std::vector<std::pair<int, std::string>> saved;
    int beeps;
  };
  // The order is the rate, flags 1 to 12, then the tax field name, so three Enters lead from the
  // rate to flag 3. PgDn jumps to flag 12 and PgUp back to the rate. A flag has to be the whole
  // word: "no" is stored as "NO", but a lone "N" beeps and the field stays open. An empty rate
  // turns into ".00", whereas an empty tax field name is stored as it is.
  const Case kCases[] = {
      {"a new rate", kClear + ".0625{F10}", {{setting::SalesTaxRate, ".0625"}}, 0},
      {"an empty rate is .00", kClear + "{Enter}{F1}{F10}", {{setting::SalesTaxRate, ".00"}}, 0},
      {"Up on the rate beeps", "{Up}" + kClear + ".07{F10}", {{setting::SalesTaxRate, ".07"}}, 1},
      {"flag 3 typed in lower case", "{Enter}{Enter}{Enter}" + kClear + "no{F10}", {{setting::TaxableCategory(3), "NO"}}, 0},
      {"a flag of N is asked again", "{Enter}" + kClear + "N{Enter}" + kClear + "NO{F10}",
       {{setting::TaxableCategory(1), "NO"}}, 1},
      {"PgDn on the rate goes to flag 12", "{PgDn}" + kClear + "YES{F10}", {{setting::TaxableCategory(12), "YES"}}, 0},
      {"PgDn on a flag goes to flag 12", "{Enter}{PgDn}" + kClear + "yes{F10}", {{setting::TaxableCategory(12), "YES"}}, 0},
      {"Up on flag 1 goes back to the rate", "{Enter}{Up}" + kClear + ".08{F10}", {{setting::SalesTaxRate, ".08"}}, 0},
      {"PgUp on a flag goes back to the rate", "{Enter}{Enter}{Enter}{PgUp}" + kClear + ".09{F10}",
       {{setting::SalesTaxRate, ".09"}}, 0},
      {"after flag 12 the taxation field name, which may be empty", "{PgDn}{Enter}" + kClear + "{Enter}{F10}",
       {{setting::TaxFieldName, ""}}, 0},
      {"a new taxation field name", "{PgDn}{Enter}" + kClear + "GST{Enter}{F10}", {{setting::TaxFieldName, "GST"}}, 0},
      {"Up on the name goes back to flag 12", "{PgDn}{Enter}{Up}" + kClear + "yes{F10}",
       {{setting::TaxableCategory(12), "YES"}, {setting::TaxFieldName, "SALES TAX"}}, 0},
  };
  for (const Case& c : kCases) {
    Session session;
    // Y passes the opening question, so the keys of a case start on the rate.
    RunReconfigure(session, "10{Enter}Y" + c.keys);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.name;
    for (const auto& [entry, value] : c.saved) EXPECT_EQ(Saved(session.dir, entry), value) << c.name << ", entry " << entry;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.name;
  }
}

TEST(SalesTax, TheQuestionLeadsOnOrBack) {
  struct Case {
    const char* answer;
    bool toTheFields;
  };
  // Enter, Esc and Up lead on just as Y does; N and F1 go back to the menu. The x is not an
  // answer, so the question is still open when F1 follows.
  const Case kCases[] = {{"Y", true}, {"{Enter}", true}, {"{Esc}", true}, {"{Up}", true},
                         {"N", false}, {"{F1}", false}, {"x{F1}", false}};
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, std::string("10{Enter}") + c.answer + "{Snap}");
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.answer;
    EXPECT_EQ(Shows(session.host.snapshots[0], " RESET SALES TAX PARAMETERS "), c.toTheFields) << c.answer;
    // The menu prompt is checked as the opposite of the fields, so a screen showing neither or
    // both fails.
    EXPECT_EQ(Shows(session.host.snapshots[0], "Enter The 'NUMBER' Of Your Selection: "), !c.toTheFields) << c.answer;
  }
}

}  // namespace

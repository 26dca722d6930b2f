// The settings list: both printed pages, the printer line width, and a printer that is not ready.
#include <gtest/gtest.h>

#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::DefaultSettings;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Session;
using reconfigure_test::SettingsFileBytes;
using reconfigure_test::Shows;

namespace setting = common::setting;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The settings list of the default settings, printed on 15 March 1996, with the date format
// YY/MM/DD and a footer line 1 of 66 characters.
std::string ExpectedList(const std::string& footer1) {
  const std::string rule = "     " + std::string(70, '-');
  const std::string heading = "     NAME OF SETTING                         :     CURRENT SETTING";
  // The list opens with a control byte on a line of its own, ahead of the title. The title's date
  // stays 03-15-1996 although the date format setting is YY/MM/DD.
  std::string page1 = Lines({"\x12", "", "         LIST OF CURRENT PROGRAM SETTINGS FOR MIRO-PLUS    03-15-1996", "",
                             rule, heading, rule, ""});
  // "Sale Cat 10" has no # sign, which keeps it within the 11 characters of a category name.
  const char* categories[] = {"Sale Cat #1", "Sale Cat #2", "Sale Cat #3", "Sale Cat #4", "Sale Cat #5", "Sale Cat #6",
                              "Sale Cat #7", "Sale Cat #8", "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS", "SHIPPING"};
  for (int n = 1; n <= 12; ++n) {
    // From 10 on there is one dot fewer, which makes room for the second digit and keeps the
    // colons in one column.
    page1 += Lines({"     SALE CATEGORY #" + std::to_string(n) + (n < 10 ? " ......................." : " ......................") +
                    ": " + categories[n - 1]});
  }
  page1 += Lines({"", "     STARTING CUSTOMER ID NUMBER ............: 3",
                  "     STARTING INVOICE ID NUMBER .............: 10000",
                  "     COPIES OF PRINTED INVOICES .............: 1", "",
                  "     SALES TAX PERCENTAGE RATE ..............: .05"});
  for (int n = 1; n <= 12; ++n) {
    page1 += Lines({"     SALES TAX ON SALE CATEGORY #" + std::to_string(n) + (n < 10 ? " .........." : " .........") + ": " +
                    (n < 12 ? "YES" : "NO")});
  }
  page1 += Lines({"     NAME OF TAXATION FIELD .................: SALES TAX", "",
                  "     HORIZONTAL LINE CHARACTER ..............: -",
                  "     LEFT FILLER CHARACTER ..................: |",
                  "     RIGHT FILLER CHARACTER .................: |", ""});
  const char* terms[] = {"PAID - CASH",         "PAID - CHECK",       "PAID - CREDIT CARD", "PREPAID ORDER",
                         "COLLECT ON DELIVERY", "NET CASH - 10 DAYS", "NET CASH - 15 DAYS", "NET CASH - 30 DAYS",
                         "DUE ON RECEIPT",      "SPECIAL PRE-ARRANGEMENT"};
  for (int n = 1; n <= 10; ++n) {
    page1 += Lines({"     TERMS & CONDITIONS #" + std::to_string(n) + (n < 10 ? " .................." : " .................") +
                    ": " + terms[n - 1]});
  }
  // A form feed ends the page. Lines() adds CR LF to it as well, so page 2 starts after that line
  // end.
  page1 += Lines({"\x0C"});

  std::string page2 = Lines({"", "", "", rule, heading, rule, "",
                             "     USE MIRO LETTERHEADS (Yes/No)...........: YES",
                             "     USE DOUBLE WIDE PRINT ON PAGE HEADINGS..: NO",
                             "     AUTO-CENTER THE 5 INVOICE COMMENT LINES.: NO",
                             "     STARTING LINE# - FOR PRINTED INVOICE ...: 0",
                             "     TAB POSITION - FOR WINDOW ENVELOPES ....: 1", "",
                             "                  *** LAST LINE TO BE PRINTED ON INVOICE ***",
                             "Sales Rep.: ____________________            Customer Rep.: ____________________", "",
                             "     HEADING LINE #1 ....: YOUR COMPANY'S NAME & ADDRESS GOES HERE",
                             "     HEADING LINE #2 ....: To Insert Your Own Personal Data",
                             "     HEADING LINE #3 ....: In These Six Lines Of Text,",
                             "     HEADING LINE #4 ....: Use The 'RECONFIGURE' Selection",
                             "     HEADING LINE #5 ....: On The Main Menu. Then, After The Next",
                             "     HEADING LINE #6 ....: Menu Appears, Select 'Page Header Information'.", ""});
  // The footer line of 27 + 66 characters goes on at the start of the next printer line after 80.
  const std::string footerLine = "     FOOTER LINE #1 .....: " + footer1;
  // 27 + 66 = 93 characters give a line of 80 and a rest of 13, "ing you again". footer1 needs at
  // least 53 characters: with fewer, substr(80) starts beyond the end and throws
  // std::out_of_range, and with exactly 53 the rest is an empty printed line.
  page2 += Lines({footerLine.substr(0, 80), footerLine.substr(80),
                  "     FOOTER LINE #2 .....: To Insert Your Own Personal Data",
                  "     FOOTER LINE #3 .....: In These Six Lines Of Text,",
                  "     FOOTER LINE #4 .....: Use The 'RECONFIGURE' Selection",
                  "     FOOTER LINE #5 .....: On The Main Menu. Then, After The Next",
                  "     FOOTER LINE #6 .....: Menu Appears, Select 'Page Footer Information'.", "",
                  "     CURRENCY CONVERSION QUERY AT END OF INVOICE EDIT: YES",
                  "     DATE FORMAT.........: YY/MM/DD", "     12 OR 24 HOUR CLOCK.: 12", "\x0C"});
  return page1 + page2;
}

// Defaults with just the date format replaced, to match the DATE FORMAT line that ExpectedList()
// writes.
std::string ShortDateSettings() {
  common::SettingsTable settings = DefaultSettings();
  settings[setting::DateFormat] = "YY/MM/DD";
  return SettingsFileBytes(settings);
}

const std::string kFooter66 = "Thank you for your business - we look forward to serving you again";

TEST(SettingsList, PrintsBothPagesOfTheSettingsHeldInMemory) {
  // The split after 80 characters is worked out for this length, so a changed text stops the test
  // here and not in a long comparison.
  ASSERT_EQ(kFooter66.size(), 66u);
  Session session;
  session.dir.Write("KV.CNF", ShortDateSettings());
  // Footer line 1 changed on its screen and not yet saved, then the list.
  RunReconfigure(session, "5{Enter}{Home}{CtrlEnd}" + kFooter66 + "{F1}14{Enter}{Snap}{Enter}{Snap}");
  const auto& host = session.host;
  ASSERT_EQ(host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(host.snapshots[0], "  HIT 'ENTER' WHEN PRINTER IS READY... "));
  EXPECT_TRUE(Shows(host.snapshots[1], "Enter The 'NUMBER' Of Your Selection: --")) << "the menu comes back";
  EXPECT_EQ(host.printed, ExpectedList(kFooter66));
  ASSERT_EQ(host.printJobs.size(), 1u) << "the list is one print job";
}

// A printer that is not ready for the first few questions, or that refuses one line.
class FussyPrinter : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  int notReadyFor = 0;  // PrinterReady is false this many times
  int refuseWrite = 0;  // the write (from 1) that is refused once
  // Counts down once per question, so with 2 the first two looks fail and the third is left to the
  // base class.
  bool PrinterReady(int port) override {
    if (notReadyFor > 0) {
      --notReadyFor;
      return false;
    }
    return TestPlatform::PrinterReady(port);
  }
  bool PrinterWrite(std::string_view bytes) override {
    // The counter goes up before the comparison and a refused write counts too. With refuseWrite
    // 10 the tenth write fails and its repeat is number 11, which goes through. With 0 no write is
    // refused, because counting starts at 1.
    if (++writes_ == refuseWrite) return false;
    return TestPlatform::PrinterWrite(bytes);
  }

 private:
  int writes_ = 0;
};

TEST(SettingsList, APrinterThatIsNotReadyIsAskedForAndCanBeGivenUp) {
  struct Case {
    const char* name;
    int notReadyFor;
    int refuseWrite;
    const char* answers;  // to "PRINTER IS NOT READY:"
    bool printed;         // the whole list
  };
  // The cases given up use 5, more than the looks they need, so the printer cannot become ready by
  // itself. "YY" answers the box twice, once for each failed look. Writes are refused at number
  // 10, when part of the list has already been sent.
  const Case kCases[] = {
      {"ready at the second look", 1, 0, "{Enter}", true},
      {"given up with F1", 5, 0, "{F1}", false},
      {"given up with Esc", 5, 0, "{Esc}", false},
      {"asked twice, then ready", 2, 0, "YY", true},
      {"a refused line is sent again", 0, 10, "{Enter}", true},
      {"a refused line can be given up", 0, 10, "{F10}", false},
  };
  for (const Case& c : kCases) {
    // RunReconfigure is a template over the session type, which lets it run with this printer in
    // place of the usual host.
    testing_support::BasicSession<FussyPrinter> session;
    session.dir.Write("KV.CNF", ShortDateSettings());
    session.host.notReadyFor = c.notReadyFor;
    session.host.refuseWrite = c.refuseWrite;
    // The Enter after "14{Enter}" confirms that the printer is ready, and only then does the
    // not-ready box appear for the first snapshot. The answers of the case follow, and the second
    // snapshot shows where they lead.
    RunReconfigure(session, std::string("5{Enter}{Home}{CtrlEnd}") + kFooter66 + "{F1}14{Enter}{Enter}{Snap}" + c.answers +
                                "{Snap}");
    const auto& host = session.host;
    ASSERT_EQ(host.snapshots.size(), 2u) << c.name;
    EXPECT_TRUE(Shows(host.snapshots[0], " PRINTER IS NOT READY: ")) << c.name;
    EXPECT_TRUE(Shows(host.snapshots[1], "Enter The 'NUMBER' Of Your Selection: --")) << c.name;
    if (c.printed) {
      // Full equality also proves that the line refused once is neither lost nor printed twice.
      EXPECT_EQ(host.printed, ExpectedList(kFooter66)) << c.name;
    } else {
      // Only a difference is asked for, since lines sent before the refusal stay printed.
      EXPECT_NE(host.printed, ExpectedList(kFooter66)) << c.name;
    }
    EXPECT_TRUE(host.startedProgram.empty()) << c.name << ": F10 there gives up printing only";
  }
}

}  // namespace

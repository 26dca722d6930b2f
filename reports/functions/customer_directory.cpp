// The customer address directory: the short list (one line per customer: name, number, address)
// and the complete list (four lines: name and address; number, last sale, telephones; total
// business and comment; a rule), 52 and 13 customers a page.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/customer_lists.h"
#include "reports/functions/printed_line.h"
#include "reports/functions/printed_texts.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

struct DirectoryPages {
  bool complete = false;
  int page = 0;
  int lines = 0;

  // The heading of the next page, after the printer check; false when the user gave up there.
  bool Heading() {
    ++page;
    const std::string pageText = PageText("Page:", page);
    common::WaitPrinter();
    if (Abandoned()) return false;
    PrintedLine heading;
    heading << "\x12\x1BP" << common::kLineEnd;
    heading.Tab(29) << "CUSTOMER ADDRESS LIST" << common::kLineEnd;
    heading << control::TodayText;
    if (complete) {
      heading.Tab(25) << "Complete Customer Information";
    } else {
      heading.Tab(31) << "Address & ID# Only";
    }
    heading.Tab(79 - static_cast<int>(pageText.size())) << pageText << common::kLineEnd;
    heading << std::string(78, common::SettingChar(control::HorizontalLineChar, '-'));
    heading.End();
    lines = 4;
    return true;
  }
};

// The address on one line from the fields that are not blank; the city always follows ", ".
std::string AddressText(const store::CustomerRecord& c) {
  using common::Trim;
  std::string text;
  if (!Trim(c.CustAddress1).empty()) text += Trim(c.CustAddress1) + ", ";
  if (!Trim(c.CustAddress2).empty()) text += Trim(c.CustAddress2);
  if (!Trim(c.CustCity).empty()) text += ", " + Trim(c.CustCity);
  if (!Trim(c.CustState).empty()) text += ", " + Trim(c.CustState);
  if (!Trim(c.CustZip).empty()) text += " " + Trim(c.CustZip);
  if (!Trim(c.CustAddress3).empty()) text += ", " + Trim(c.CustAddress3);
  if (text.size() > 98) text.resize(98);
  return PrintableText(text);
}

// "(217) ", "(012) " for the area code -12, "(---) " for none.
std::string AreaText(int16_t code) { return store::AreaCodeDisplay(code) + " "; }

// "555-1234   ", or 11 blanks for none.
std::string PhoneText(int32_t number) {
  return number == 0 ? std::string(11, ' ') : store::PhoneNumberDisplay(number) + "   ";
}

void PrintShortEntry(const store::CustomerRecord& c) {
  PrintedLine line;
  line << '\x0F' << ListedName(c);
  line.Tab(34) << std::to_string(c.CustNumber);
  line.Tab(42) << AddressText(c);
  line.End();
}

// The four lines go to the printer as one piece.
void PrintCompleteEntry(const store::CustomerRecord& c) {
  PrintedLine lines;
  lines << '\x0F' << ListedName(c);
  lines.Tab(34) << AddressText(c) << common::kLineEnd;

  std::string lastSale = common::DateText(c.CustLastSale);
  if (lastSale == "01/01/50" || lastSale == "50/01/01") lastSale = "NO DATE";
  lines.Tab(3) << "ID: " << std::to_string(c.CustNumber);
  lines.Tab(14) << "Last Sale: " << lastSale;
  lines.Tab(34) << "Phone 1: " << AreaText(c.CustArea1) << PhoneText(c.CustPhone1);
  lines.Tab(60) << "Ext#: " << PrintableText(c.CustExt1);
  lines.Tab(90) << "Phone 2: " << AreaText(c.CustArea2) << PhoneText(c.CustPhone2);
  lines.Tab(116) << "Ext#: " << PrintableText(c.CustExt2) << common::kLineEnd;

  lines.Tab(3) << "Total Business: " << common::Trim(MoneyText("$$##,###,###.##", c.CustTotalBusiness));
  lines.Tab(34) << "Comment: " << PrintableText(c.CustComment) << common::kLineEnd;

  lines << '\x12' << std::string(78, common::SettingChar(control::HorizontalLineChar, '-'));
  lines.End();
}

}  // namespace

void PrintDirectory() {
  PrintJob job;
  CustomerListWalk walk(" PRINTING: Customer Address Directory ");
  DirectoryPages pages{.complete = control::ReportMode == "2"};
  if (!pages.Heading()) return;
  while (true) {
    const CustomerListWalk::Step step = walk.Next();
    if (step == CustomerListWalk::Step::kStopped) return;
    if (step == CustomerListWalk::Step::kEnd) break;
    if (pages.lines > 55) {
      common::LPrint(std::string(1, common::kFormFeed));
      if (!pages.Heading()) return;
    }
    if (pages.complete) {
      PrintCompleteEntry(store::CustomerBuffer);
      pages.lines += 4;
    } else {
      PrintShortEntry(store::CustomerBuffer);
      pages.lines += 1;
    }
    if (walk.AllRecordsStepped()) break;
  }
  common::LPrint(std::string(1, common::kFormFeed));
}

}  // namespace reports

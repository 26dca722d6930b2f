// The customer address directory: the short list (one line per customer: name, number, address)
// and the complete list (four lines: name and address; number, last sale, telephones; total
// business and comment; a rule), 52 and 13 customers a page.
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/formats.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/customer_lists.h"
#include "reports/functions/printed_line.h"
#include "reports/functions/printed_texts.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

struct DirectoryPages {
  bool complete = false;
  int page = 0;
  int lines = 0;

  // The heading of the next page, after the printer check; false when the user gave up there.
  bool Heading() {
    static constexpr CustomerListHeading kShort{"CUSTOMER ADDRESS LIST", false, 31, "Address & ID# Only"};
    static constexpr CustomerListHeading kComplete{"CUSTOMER ADDRESS LIST", false, 25, "Complete Customer Information"};
    if (!PrintCustomerListHeading(complete ? kComplete : kShort, ++page)) return false;
    lines = 4;
    return true;
  }
};

// The address on one line from the fields that are not blank, at most 98 characters, put into
// the line; the city always follows ", ".
void PrintAddress(PrintedLine& line, const store::CustomerRecord& c) {
  size_t room = 98;
  auto put = [&line, &room](std::string_view text) {
    text = text.substr(0, room);
    line.Printable(text);
    room -= text.size();
  };
  auto add = [&put](std::string_view before, const std::string& field, std::string_view after) {
    const std::string_view trimmed = TrimmedView(field);
    if (trimmed.empty()) return;
    put(before);
    put(trimmed);
    put(after);
  };
  add("", c.CustAddress1, ", ");
  add("", c.CustAddress2, "");
  add(", ", c.CustCity, "");
  add(", ", c.CustState, "");
  add(" ", c.CustZip, "");
  add(", ", c.CustAddress3, "");
}

// "(217) 555-1234   ": the area code ("(012) " for -12, "(---) " for none), then the number and
// three blanks, or 11 blanks for none.
void Telephone(PrintedLine& line, int16_t area, int32_t number) {
  if (area == 0) {
    line << "(---) ";
  } else {
    line << '(' << store::field_text::AreaCodeField(area).View() << ") ";
  }
  if (number == 0) {
    line.Repeat(' ', 11);
  } else {
    line << store::field_text::PhoneField(number).View() << "   ";
  }
}

void PrintShortEntry(const store::CustomerRecord& c) {
  PrintedLine line;
  line << '\x0F' << ListedName(c).View();
  line.Tab(34) << store::field_text::Decimal(c.CustNumber).View();
  PrintAddress(line.Tab(42), c);
  line.End();
}

// The four lines go to the printer as one piece.
void PrintCompleteEntry(const store::CustomerRecord& c) {
  PrintedLine lines;
  lines << '\x0F' << ListedName(c).View();
  PrintAddress(lines.Tab(34), c);
  lines << common::kLineEnd;

  std::string lastSale = common::DateText(c.CustLastSale);
  if (lastSale == "01/01/50" || lastSale == "50/01/01") lastSale = "NO DATE";
  lines.Tab(3) << "ID: " << store::field_text::Decimal(c.CustNumber).View();
  lines.Tab(14) << "Last Sale: " << lastSale;
  Telephone(lines.Tab(34) << "Phone 1: ", c.CustArea1, c.CustPhone1);
  lines.Tab(60) << "Ext#: ";
  lines.Printable(c.CustExt1);
  Telephone(lines.Tab(90) << "Phone 2: ", c.CustArea2, c.CustPhone2);
  lines.Tab(116) << "Ext#: ";
  lines.Printable(c.CustExt2) << common::kLineEnd;

  static const common::NumericPicture kTotal = common::ReadNumericPicture("$$##,###,###.##");
  lines.Tab(3) << "Total Business: " << TrimmedView(MoneyChars(kTotal, c.CustTotalBusiness).View());
  lines.Tab(34) << "Comment: ";
  lines.Printable(c.CustComment) << common::kLineEnd;

  lines << '\x12';
  lines.Repeat(common::SettingChar(control::HorizontalLineChar, '-'), 78);
  lines.End();
}

}  // namespace

void PrintDirectory() {
  PrintJob job("Customer directory");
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

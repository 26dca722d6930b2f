// The customer telephone list: one line per customer with the name and both telephone numbers and
// extensions, 54 customers a page.
#include <string>

#include "common/console.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "reports/functions/customer_lists.h"
#include "reports/functions/printed_line.h"
#include "reports/functions/printed_texts.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

// Page number and line count. The count goes on from 5 after a heading, and 0 tells the loop that
// the next customer needs a new page first.
struct TelephonePages {
  int page = 0;
  int lines = 0;

  bool Heading() {
    static constexpr CustomerListHeading kHeading{"CUSTOMER TELEPHONE LIST", true, 25, "Names & Telephone Numbers Only"};
    // The number goes up before printing, so the first page is 1; on false the caller gives up the
    // list.
    if (!PrintCustomerListHeading(kHeading, ++page)) return false;
    lines = 5;
    return true;
  }
};

// "(217) 555-1234 12    ": the area code ("(---)" for none, "(012)" for -12), the number
// ("--------" for none) and the extension ("------" for none, which the customer buffer keeps).
void Telephone(PrintedLine& line, int16_t area, int32_t number, std::string& extension) {
  if (TrimmedView(extension).empty()) extension = "------";
  line << store::AreaCodeDisplay(area) << ' ';
  if (number == 0) {
    line << "--------";
  } else {
    line << store::PhoneNumberDisplay(number);
  }
  line << ' ';
  line.Printable(extension);
}

}  // namespace

void PrintTelephoneList() {
  PrintJob job("Telephone list");
  CustomerListWalk walk(" PRINTING: Customer Telephone Directory ");
  TelephonePages pages;
  if (!pages.Heading()) return;
  while (true) {
    const CustomerListWalk::Step step = walk.Next();
    if (step == CustomerListWalk::Step::kStopped) return;
    if (step == CustomerListWalk::Step::kEnd) {
      common::LPrint(std::string(1, common::kFormFeed));
      common::EndPrintJob();
      EndOfFileMessage();
      return;
    }
    // The page break waits for the next customer, so a list that ends on a full page gets no extra
    // page with only a heading.
    if (pages.lines == 0) {
      common::LPrint(std::string(1, common::kFormFeed));
      if (!pages.Heading()) return;
    }
    // Not const, because Telephone writes the dashes for a blank extension into the buffer itself.
    store::CustomerRecord& c = store::CustomerBuffer;
    PrintedLine line;
    const ListedNameText name = ListedName(c);
    line << name.View();
    line.Repeat(' ', sizeof name.chars - name.size);
    Telephone(line.Tab(34), c.CustArea1, c.CustPhone1, c.CustExt1);
    Telephone(line.Tab(58), c.CustArea2, c.CustPhone2, c.CustExt2);
    line.End();
    // Counting from 5, the 54th customer brings the count to 59, which is over 58, so the page is
    // full.
    if (++pages.lines > 58) pages.lines = 0;
    // Tested after the line is printed, so that the last customer is still listed; this way out
    // shows no end-of-file message.
    if (walk.AllRecordsStepped()) {
      common::LPrint(std::string(1, common::kFormFeed));
      return;
    }
  }
}

}  // namespace reports

// The customer address directory and the telephone list: CUSTNAME.NDX walked in name order, each
// customer shown on the customer card while it is printed on 132-column condensed print.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reports/functions/report_walk.h"
#include "store/records/customer_record.h"

namespace reports {

// control::ReportMode "1": the short list, one line per customer; "2": the complete list, four
// lines per customer. Ends with common::ResultKey kF1 or kF10 when the user stopped it.
void PrintDirectory();

// Names and both telephone numbers, 54 customers a page.
void PrintTelephoneList();

// The walk both lists share. The start shows the customer card screen with the list's status
// text; each step takes a waiting F1 or F10, steps the index, reads the customer and shows it on
// the card. Header and erased records, and entries whose record cannot be read, are passed over.
class CustomerListWalk {
 public:
  explicit CustomerListWalk(const std::string& statusText);
  enum class Step { kCustomer, kEnd, kStopped };
  Step Next();
  // Every customer record has been stepped over (a guard against an index that does not end).
  bool AllRecordsStepped() const;

 private:
  IndexWalk walk_;
};

// The page heading both lists print, after the printer check (false when the user gave up there):
// the reset to normal print, the title at column 29 (with a blank line under it when asked),
// today's date with the subtitle at its column and "Page: N" ending at column 78, and a rule.
struct CustomerListHeading {
  const char* title;
  bool blankUnderTitle;
  int subtitleColumn;
  const char* subtitle;
};
bool PrintCustomerListHeading(const CustomerListHeading& heading, int page);

// The name as both lists print it: the last name, and ", " with the first name (as stored, 20
// characters) when there is one; at most 32 characters, bytes below 32 as blanks (PrintableText).
struct ListedNameText {
  char chars[32];
  size_t size = 0;
  std::string_view View() const { return {chars, size}; }
};
ListedNameText ListedName(const store::CustomerRecord& customer);

}  // namespace reports

/*
 * Drives the walk and lays out the heading and names for the printed customer lists. A list
 * constructs a CustomerListWalk, prints a heading, then calls Next until it reports the end or a
 * stop. The customer found, the name key and the record number live in globals of store, so only
 * one walk can run at a time.
 */
#include "reports/functions/customer_lists.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/printed_line.h"
#include "reports/functions/printed_texts.h"
#include "store/records/record_files.h"

namespace reports {

CustomerListWalk::CustomerListWalk(const std::string& statusText)
    : walk_(store::CustNameIndex, store::kCustNameFile, store::CustomerRecordCount()) {
  control::ShowScreen(6);
  store::CustomerFields.Clear();
  store::CustomerBuffer = store::BlankCustomerRecord();
  common::StatusBox(statusText);
  common::ShowCursor(false);
  store::NameKey.assign(store::kNameKeyLength, ' ');
  walk_.Start(store::NameKey, store::CustomerRecNo);
}

// On kCustomer the record stays in store::CustomerBuffer, where the caller reads it before the
// next call overwrites it. Skipped entries loop back through the stop-key test, so a long run of
// them can still be interrupted.
CustomerListWalk::Step CustomerListWalk::Next() {
  while (true) {
    if (StopKeyWaiting()) return Step::kStopped;
    if (!walk_.Next(store::NameKey, store::CustomerRecNo)) return Step::kEnd;
    store::ReadCustomerRecord();
    if (store::FileStatus != 0) continue;  // the entry points past the end of the file
    const std::string& name = store::CustomerBuffer.CustLastName;
    if (store::IsHeaderName(name) || store::IsErasedName(name)) continue;
    ShowCustomerRecordCard(store::CustomerBuffer);
    return Step::kCustomer;
  }
}

bool CustomerListWalk::AllRecordsStepped() const { return walk_.AllRecordsStepped(); }

bool PrintCustomerListHeading(const CustomerListHeading& heading, int page) {
  const std::string pageText = PageText("Page:", page);
  // The check comes before any output, so a false return leaves no part of a heading on the paper.
  common::WaitPrinter();
  if (Abandoned()) return false;
  PrintedLine line;
  line << "\x12\x1BP" << common::kLineEnd;
  line.Tab(29) << heading.title << common::kLineEnd;
  if (heading.blankUnderTitle) line << common::kLineEnd;
  line << control::TodayText;
  line.Tab(heading.subtitleColumn) << heading.subtitle;
  // The start column depends on the text's length: 7 characters start at column 72 and end at 78,
  // flush with the rule.
  line.Tab(79 - static_cast<int>(pageText.size())) << pageText << common::kLineEnd;
  line << std::string(78, common::SettingChar(control::HorizontalLineChar, '-'));
  line.End();
  return true;
}

ListedNameText ListedName(const store::CustomerRecord& customer) {
  ListedNameText name;
  auto put = [&name](std::string_view text) {
    const size_t taken = std::min(text.size(), sizeof name.chars - name.size);
    std::memcpy(name.chars + name.size, text.data(), taken);
    name.size += taken;
  };
  // A last name of 12 characters and ", " leave 18 of the 32 places, so the first name and its
  // padding are cut there.
  put(TrimmedView(customer.CustLastName));
  if (!TrimmedView(customer.CustFirstName).empty()) {
    const std::string_view first = std::string_view(customer.CustFirstName).substr(0, 20);
    put(", ");
    put(first);
    put(std::string_view("                    ", 20 - first.size()));
  }
  for (size_t i = 0; i < name.size; ++i) {
    if (static_cast<unsigned char>(name.chars[i]) < 32) name.chars[i] = ' ';
  }
  return name;
}

}  // namespace reports

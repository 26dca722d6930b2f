#include "reports/functions/customer_lists.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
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

CustomerListWalk::Step CustomerListWalk::Next() {
  while (true) {
    if (StopKeyWaiting()) return Step::kStopped;
    if (!walk_.Next(store::NameKey, store::CustomerRecNo)) return Step::kEnd;
    store::LoadCustomerFields();
    if (store::FileStatus != 0) continue;  // the entry points past the end of the file
    const std::string& name = store::CustomerBuffer.CustLastName;
    if (store::IsHeaderName(name) || store::IsErasedName(name)) continue;
    ShowCustomerCard();
    return Step::kCustomer;
  }
}

bool CustomerListWalk::AllRecordsStepped() const { return walk_.AllRecordsStepped(); }

std::string ListedName(const store::CustomerRecord& customer) {
  std::string name = common::Trim(customer.CustLastName);
  if (!common::Trim(customer.CustFirstName).empty()) name += ", " + common::PadRight(customer.CustFirstName, 20);
  if (name.size() > 32) name.resize(32);
  return PrintableText(name);
}

}  // namespace reports

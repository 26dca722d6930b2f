/*
 * Runs the customer file menu and the searches behind it. Find and erase first get a
 * CustomerOnFile from ChooseCustomer, which looks up a number directly or pages through the name
 * index; add starts from a blank record with the next number. Changes are planned and written
 * through ApplyChange. The menu actions return true to leave the program, and common::ResultKey
 * tells F10 from the other ways of giving up, so it has to be read before another prompt changes
 * it.
 */
#include "invoicing/customer_file.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/customer_card.h"
#include "invoicing/input_box.h"
#include "invoicing/menu_screen.h"
#include "invoicing/number_choice.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

// The letters have to match those in kActions of CustomerFile, which ties each one to its
// function.
constexpr MenuLine kLines[] = {
    {'A', "Add A Customer", "A New Card, With The Next Free Number"},
    {'F', "Find A Customer", "By Number Or Name: Show, Edit The Card"},
    {'D', "Erase A Customer", "Only One Without Unpaid Invoices"},
};
constexpr Menu kMenu{"\"MIRO-PLUS 3.6\"  -  CUSTOMER FILE", "C U S T O M E R   F I L E",
                     "Customer Cards - Names, Addresses, Telephones", kLines, " F1 = Previous Menu"};

bool AddCustomer() {
  const std::optional<int32_t> number = NextCustomerNumber();
  if (!number) {
    Notice("EVERY CUSTOMER NUMBER UP TO 999999 IS TAKEN", true);
    return false;
  }
  store::CustomerRecord customer = store::BlankCustomerRecord();
  customer.CustNumber = *number;
  customer.CustLastSale = store::kNoDate;
  // The record is chosen at each save, not when the card opens. If the number has been taken
  // meanwhile, the plan is refused, the lambda gives false and the form stays open with the typed
  // values.
  const FormEnd end = EditCustomerCard(customer, [](const store::CustomerRecord& added) {
    if (!ApplyChange(PlanCustomerAdd(added, RecordForNewCustomer()), "CUSTOMER")) return false;
    ShowCustomerCard(added);
    Notice("CUSTOMER #" + std::to_string(added.CustNumber) + " SAVED", false);
    return true;
  });
  return end == FormEnd::kExit;  // F10 in the form leaves the program
}

bool FindAndEditCustomer() {
  const std::optional<CustomerOnFile> found = ChooseCustomer("FIND CUSTOMER");
  if (!found) return common::ResultKey == common::key::kF10;
  const FormEnd end = EditCustomerCard(found->record, [&found](const store::CustomerRecord& edited) {
    // The customer as found goes in beside the edited one, because the plan needs the old name to
    // remove its key.
    if (!ApplyChange(PlanCustomerEdit(*found, edited), "CUSTOMER")) return false;
    ShowCustomerCard(edited);
    Notice("CUSTOMER #" + std::to_string(edited.CustNumber) + " SAVED", false);
    return true;
  });
  return end == FormEnd::kExit;  // F10 in the form leaves the program
}

bool EraseCustomer() {
  const std::optional<CustomerOnFile> found = ChooseCustomer("ERASE CUSTOMER");
  if (!found) return common::ResultKey == common::key::kF10;
  ShowCustomerCard(found->record);
  // Checked before the question, so the user is not asked to confirm an erase that would be
  // refused.
  if (HasUnpaidInvoices(found->record.CustNumber)) {
    Notice("UNPAID INVOICES OF THIS CUSTOMER ARE ON FILE - NOT ERASED", true);
    return false;
  }
  if (!Confirm("ERASE THIS CUSTOMER?")) return common::ResultKey == common::key::kF10;
  if (ApplyChange(PlanCustomerErase(*found), "CUSTOMER")) {
    Notice("CUSTOMER #" + std::to_string(found->record.CustNumber) + " ERASED", false);
  }
  return false;
}

// The cards from the first last name at or after the text on, until one is taken.
std::optional<CustomerOnFile> PageByName(const std::string& start) {
  // The text is padded with blanks to the full key length, so "SM" sorts ahead of "SMITH" and the
  // search starts before the names that begin with it. An exact match is not needed, so the status
  // of IndexFind is not looked at.
  store::NameKey = common::PadRight(common::UpperCase(start), store::kNameKeyLength);
  int32_t record = 0;
  store::IndexFind(store::CustNameIndex, store::NameKey, record);
  while (true) {
    const int status = store::IndexNext(store::CustNameIndex, store::NameKey, record);
    if (status != store::kIndexOk) {
      Notice(status == store::kKeyNotFound ? "END OF FILE - NO MATCH FOUND" : "CUSTNAME.NDX CANNOT BE READ", true);
      return std::nullopt;
    }
    if (record < 2 || record > store::CustomerRecordCount()) continue;
    store::CustomerRecNo = record;
    store::ReadCustomerRecord();
    // A copy, since CustomerBuffer is shared and the next read overwrites it.
    const store::CustomerRecord customer = store::CustomerBuffer;
    if (store::IsHeaderName(customer.CustLastName) || store::IsErasedName(customer.CustLastName)) continue;
    ShowCustomerCard(customer);
    if (Confirm("THIS CUSTOMER? (PgDn = Next)")) return CustomerOnFile{record, customer};
    if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return std::nullopt;
  }
}

}  // namespace

std::optional<CustomerOnFile> ChooseCustomer(std::string_view purpose) {
  const std::string typed = AskLine(std::string(purpose) + ": Customer # Or Start Of Name:", 12, common::kAnyText);
  if (common::ResultKey != common::key::kEnter) return std::nullopt;
  return FindTypedCustomer(typed);
}

std::optional<CustomerOnFile> FindTypedCustomer(const std::string& typed) {
  // An empty text is no number, so Enter alone pages by name from the start of the index.
  const bool number = !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos;
  if (!number) return PageByName(typed);
  // Nine digits fit an int32_t; longer texts become 0 and, like a typed 0, are reported as not on
  // file.
  const int64_t value = typed.size() > 9 ? 0 : std::stoll(typed);
  std::optional<CustomerOnFile> found = value > 0 ? FindCustomer(static_cast<int32_t>(value)) : std::nullopt;
  if (!found) Notice("CUSTOMER #" + typed + " IS NOT ON FILE", true);
  // Clears the key left by the notice, so that a caller finding no customer does not take it for
  // F10.
  common::ResultKey = 0;
  return found;
}

bool HasUnpaidInvoices(int32_t customerNumber) {
  // A blank key starts the walk at the front of the receivables index. Its entries are in name
  // order, so the invoices are read one by one to compare the customer number.
  std::string key(store::kNameKeyLength, ' ');
  int32_t record = 0;
  store::IndexFind(store::AccRecIndex, key, record);
  while (true) {
    const int status = store::IndexNext(store::AccRecIndex, key, record);
    if (status == store::kKeyNotFound) return false;
    if (status != store::kIndexOk) return true;
    if (record < 2 || record > store::InvoiceRecordCount()) continue;
    store::InvoiceRecNo = record;
    store::ReadInvoiceRecord();
    if (store::FileStatus != 0) return true;
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    if (!store::IsErasedName(invoice.InvCustName) && invoice.InvCustNumber == customerNumber &&
        invoice.InvPaidDate == store::kNoDate) {
      return true;
    }
  }
}

void CustomerFile() {
  constexpr MenuAction kActions[] = {{'A', AddCustomer}, {'F', FindAndEditCustomer}, {'D', EraseCustomer}};
  RunSubMenu(kMenu, kActions);
}

}  // namespace invoicing

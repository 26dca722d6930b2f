/*
 * Carries out the actions of the invoice menu. Each one that changes an invoice asks for its
 * subject, plans the change, applies it, and then shows the invoice or a notice. The form actions
 * pass a save callback to EditInvoice or EditPaidDate, and the form stays open as long as that
 * callback gives false. An action returns true to leave the program on F10, which it reads from
 * common::ResultKey after a question and from FormEnd after a form.
 */
#include "invoicing/invoice_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/customer_file.h"
#include "invoicing/input_box.h"
#include "invoicing/invoice_form.h"
#include "invoicing/invoice_printing.h"
#include "invoicing/kv_settings.h"
#include "invoicing/menu_screen.h"
#include "invoicing/number_choice.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

constexpr MenuLine kLines[] = {
    {'N', "New Invoice", "For A Customer On File, Or A Cash Sale"},
    {'F', "Find An Invoice", "By Number: Show, Correct If Unpaid"},
    {'P', "Payment", "Mark An Invoice Paid, Or Unpaid Again"},
    {'D', "Erase An Invoice", "Void An Invoice (Confirmed First)"},
    {'R', "Print A Range", "By Number Or Date, In One Print Job"},
};
constexpr Menu kMenu{"\"MIRO-PLUS 3.6\"  -  INVOICE FILE", "I N V O I C E   F I L E",
                     "Invoices - Line Items, Totals, Payments", kLines, " F1 = Previous Menu"};

// The customer number of a cash sale: a customer not on file, billed by the name typed. No
// customer record ever has it (customer numbers are 1 to 999999, the header record's is 0 and an
// erased invoice's -1).
constexpr int32_t kCashSaleCustomer = -2;

// An item line with nothing on it: no quantity, no description and no price.
bool BlankItem(const store::InvoiceItem& item) {
  // A description alone makes an item, a category alone does not: the category is not looked at.
  return item.ItemQuant == 0 && item.ItemPrice == 0 && common::Trim(item.ItemDesc).empty();
}

// The invoice of the number typed, or nothing (with a notice when it is not on file).
std::optional<InvoiceOnFile> AskInvoice(const char* purpose) {
  const std::string typed = AskLine(std::string(purpose) + ": Invoice #:", 10, common::kDigits);
  // Enter on an empty line gives nothing and no notice; the caller then finds Enter in ResultKey
  // and goes back to the menu.
  if (common::ResultKey != common::key::kEnter || typed.empty()) return std::nullopt;
  // The length is tested before the conversion and the value before the cast, so 2147483648, one
  // more than INT32_MAX, counts as not on file instead of wrapping round to another number.
  std::optional<InvoiceOnFile> found = typed.size() <= 10 && std::stoll(typed) <= INT32_MAX
                                           ? FindInvoice(static_cast<int32_t>(std::stoll(typed)))
                                           : std::nullopt;
  if (!found) Notice("INVOICE #" + typed + " IS NOT ON FILE", true);
  return found;
}

// The invoice as it is on file after a change that was made to record.
InvoiceOnFile Saved(int32_t record, const store::InvoiceRecord& invoice) { return {record, invoice}; }

// Prepares a record with customer, date and tax rate and lets the form fill in the rest. The
// invoice number is looked up only when F2 is pressed, so an abandoned form asks for none.
bool NewInvoice() {
  const std::string typed = AskLine("NEW INVOICE: Customer # Or Name (0 = Cash Sale):", 12, common::kAnyText);
  if (common::ResultKey != common::key::kEnter) return common::ResultKey == common::key::kF10;
  store::InvoiceRecord invoice = store::BlankInvoiceRecord();
  if (typed == kCashSaleAnswer) {
    const std::string name = AskLine("CASH SALE: Name:", 30, common::kAnyText);
    if (common::ResultKey != common::key::kEnter) return common::ResultKey == common::key::kF10;
    if (name.empty()) {
      Notice("A CASH SALE NEEDS A NAME", true);
      return false;
    }
    invoice.InvCustNumber = kCashSaleCustomer;
    invoice.InvCustName = BilledName(name, "");
  } else {
    const std::optional<CustomerOnFile> customer = FindTypedCustomer(typed);
    if (!customer) return common::ResultKey == common::key::kF10;
    invoice.InvCustNumber = customer->record.CustNumber;
    invoice.InvCustName = BilledName(customer->record.CustLastName, customer->record.CustFirstName);
  }
  invoice.InvDate = common::DateKey(common::TodayTextIn(common::DateFormat));
  // kNoDate as the paid date is what marks an invoice as unpaid; the other actions test for it.
  invoice.InvPaidDate = store::kNoDate;
  // A blank tax field name means that no tax is charged.
  invoice.InvTaxRate = Settings.taxFieldName.empty() ? 0.0f : Settings.taxRate;
  const FormEnd end = EditInvoice(invoice, [](const store::InvoiceRecord& written) {
    // F2 on a form left blank would file an empty invoice under a number of its own.
    if (std::ranges::all_of(written.InvItem, BlankItem)) {
      common::ErrorBeep();
      common::AskBox("AN INVOICE NEEDS AT LEAST ONE ITEM - NOTHING WAS SAVED", 12, 0);
      return false;
    }
    // Looked up after the check for items, so a form that is refused for being blank does not get
    // this far.
    const std::optional<int32_t> number = NextInvoiceNumber();
    if (!number) {
      Notice("NO INVOICE NUMBER IS FREE", true);
      return false;
    }
    // The form's record is const and has no number yet, so the number goes into a copy, and that
    // copy is what is filed, shown and printed.
    store::InvoiceRecord numbered = written;
    numbered.InvNumber = *number;
    int32_t record = 0;
    // PlanInvoiceAdd sets record to the place the invoice takes; it is needed again below to show
    // the saved invoice.
    const PlannedChange planned = PlanInvoiceAdd(numbered, record);
    if (!ApplyChange(planned, "INVOICE")) return false;
    // Reported only once the change has been applied, so a refused save does not pass its number
    // off as given.
    InvoiceNumberGiven(*number);
    InvoiceAtHand(Saved(record, numbered));
    Notice("INVOICE #" + std::to_string(*number) + " SAVED", false);
    OfferToPrint(numbered);
    return true;
  });
  return end == FormEnd::kExit;  // F10 in the form leaves the program
}

// The paid date decides the way: a paid invoice is only shown with a note, an unpaid one opens in
// the form.
bool FindAndEditInvoice() {
  const std::optional<InvoiceOnFile> found = AskInvoice("FIND INVOICE");
  if (!found) return common::ResultKey == common::key::kF10;
  if (found->record.InvPaidDate != store::kNoDate) {
    InvoiceAtHand(*found);
    ShownInvoiceNote(found->record, "INVOICE #" + std::to_string(found->record.InvNumber) + " IS PAID: SHOWN, NOT EDITED");
    return common::ResultKey == common::key::kF10;
  }
  // found keeps the invoice as it was read, because PlanInvoiceRewrite needs the old record beside
  // the edited one to move keys and work out the difference of the totals. F5 prints that record
  // too, so changes not yet saved are not on the paper.
  const FormEnd end = EditInvoice(found->record, [&found](const store::InvoiceRecord& edited) {
    if (!ApplyChange(PlanInvoiceRewrite(*found, edited), "INVOICE")) return false;
    InvoiceAtHand(Saved(found->recordNumber, edited));
    Notice("INVOICE #" + std::to_string(edited.InvNumber) + " SAVED", false);
    return true;
  }, [&found] { PrintInvoiceOnFile(found->record); });
  return end == FormEnd::kExit;  // F10 in the form leaves the program
}

// Works in both directions: an invoice already paid is offered to be set back to unpaid, an unpaid
// one gets a date through EditPaidDate. Both ways rewrite the record in place and differ from the
// record on file in InvPaidDate.
bool RecordPayment() {
  const std::optional<InvoiceOnFile> found = AskInvoice("PAYMENT");
  if (!found) return common::ResultKey == common::key::kF10;
  const std::string number = std::to_string(found->record.InvNumber);
  if (found->record.InvPaidDate != store::kNoDate) {
    InvoiceAtHand(*found);
    if (!Confirm("INVOICE #" + number + " IS PAID - SET IT BACK TO UNPAID?")) {
      return common::ResultKey == common::key::kF10;
    }
    store::InvoiceRecord unpaid = found->record;
    unpaid.InvPaidDate = store::kNoDate;
    // There is no else branch because ApplyChange has already shown why a change was refused.
    if (ApplyChange(PlanInvoiceRewrite(*found, unpaid), "INVOICE")) {
      InvoiceAtHand(Saved(found->recordNumber, unpaid));
      Notice("INVOICE #" + number + " IS UNPAID AGAIN", false);
    }
    return false;
  }
  const FormEnd end = EditPaidDate(found->record, [&](const store::InvoiceRecord& paid) {
    if (!ApplyChange(PlanInvoiceRewrite(*found, paid), "INVOICE")) return false;
    InvoiceAtHand(Saved(found->recordNumber, paid));
    Notice("INVOICE #" + number + " PAID", false);
    return true;
  });
  return end == FormEnd::kExit;  // F10 in the form leaves the program
}

bool EraseInvoice() {
  const std::optional<InvoiceOnFile> found = AskInvoice("ERASE INVOICE");
  if (!found) return common::ResultKey == common::key::kF10;
  // Shown before the question, since the question says only "THIS INVOICE" and the user must see
  // which one is meant.
  InvoiceAtHand(*found);
  // N, F1 and Esc go back to the menu with the invoice untouched; F10 also leaves it untouched but
  // leaves the program.
  if (!Confirm("ERASE (VOID) THIS INVOICE?")) return common::ResultKey == common::key::kF10;
  if (ApplyChange(PlanInvoiceErase(*found), "INVOICE")) {
    Notice("INVOICE #" + std::to_string(found->record.InvNumber) + " ERASED", false);
  }
  return false;
}

}  // namespace

void InvoiceAtHand(const InvoiceOnFile& invoice) { ShowInvoice(invoice.record); }

void InvoiceFile() {
  // The letters are the same five as in kLines, so a line added to the menu needs its action here
  // under the same letter.
  constexpr MenuAction kActions[] = {
      {'N', NewInvoice},
      {'F', FindAndEditInvoice},
      {'P', RecordPayment},
      {'D', EraseInvoice},
      {'R', [] {
         // The wrapper gives false however the printing ended, so this action does not ask to
         // leave the program.
         PrintInvoiceRangeFromMenu();
         return false;
       }},
  };
  RunSubMenu(kMenu, kActions);
}

}  // namespace invoicing

/*
 * Prints an invoice and reports the result through a small exchange of screens. The offer after a
 * save and the note under a shown invoice both end in one routine, which looks the customer up by
 * number at that moment; a range goes to its own dialogue. The key that ended a step is passed to
 * the caller in common::ResultKey.
 */
#include "invoicing/invoice_printing.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/data_changes.h"
#include "invoicing/input_box.h"
#include "invoicing/kv_settings.h"
#include "invoicing/print/invoice_print.h"
#include "invoicing/print/invoice_range.h"
#include "invoicing/screen_frame.h"

namespace invoicing {

void PrintInvoiceOnFile(const store::InvoiceRecord& invoice) {
  const std::optional<CustomerOnFile> customer = FindCustomer(invoice.InvCustNumber);
  // Taken before the status box is drawn, so the rows it covers can be put back.
  common::ScreenRegion under = common::SaveRegion(19, 1, 21, 80);
  common::StatusBox(" PRINTING INVOICE #" + std::to_string(invoice.InvNumber) + " ");
  common::ShowCursor(false);
  const PrintOutcome outcome = PrintInvoice(invoice, customer ? &customer->record : nullptr, Settings.table);
  common::RestoreRegion(under);
  if (outcome == PrintOutcome::kNotDelivered) {
    Notice("THE PRINTER DID NOT TAKE INVOICE #" + std::to_string(invoice.InvNumber), true);
  }
  // KvMain reads F10 in ResultKey as leaving the program, so a key left over from printing must
  // not reach it.
  common::ResultKey = 0;
}

void OfferToPrint(const store::InvoiceRecord& invoice) {
  if (Confirm("PRINT THIS INVOICE?")) PrintInvoiceOnFile(invoice);
}

void ShownInvoiceNote(const store::InvoiceRecord& invoice, std::string_view note) {
  const std::string text = std::string(note) + "   F5 = PRINT";
  DrawKeyLine(" F1 = Previous Menu", "F5 = Print");
  int key = 0;
  while ((key = NoticeKey(text, false)) == common::key::kF5) PrintInvoiceOnFile(invoice);
  // Any key but F10 becomes 0, so a caller sees either a wish to leave or nothing.
  common::ResultKey = key == common::key::kF10 ? common::key::kF10 : 0;
}

void PrintInvoiceRangeFromMenu() { PrintInvoicesDialogue(Settings.table); }

}  // namespace invoicing

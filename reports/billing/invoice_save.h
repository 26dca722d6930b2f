// The invoice save: one invoice held as texts (store::InvoiceFields) becomes a record of
// INVOICE.REC (an erased record taken over, else a new one at the end), with its keys in
// INVNAME.NDX, INVNUMB.NDX and, while unpaid, ACCREC.NDX, its total added to its customer, and the
// invoice counter moved on. What it changes is the plan of store::PlanInvoiceSave, which the main
// program saves by too, made whole or not at all by store::ApplyDataChange: one entry of the save
// journal (store/billing/save_journal.h) forced to disk is the save's only wait for the disk, and a
// save cut short is finished or undone at the next start.
#pragma once

namespace billing {

// The space a new record needs on the disk before an append: the record and room for its keys.
constexpr int kSaveSpaceNeeded = 2084;

// Saves the invoice in store::InvoiceFields, which control::ReportMode says is a new one
// ("INVNEW") or not. "SAVING RECORD" shows in the status box while it runs. False when the invoice
// was refused with a message and nothing was written: too little free disk space for a new record,
// a value that does not fit its field, or a save journal that cannot be written. A failed write,
// or a key that cannot be made (an invoice number already on file: the keys are checked before
// anything is written), ends in the read/write error screen, which does not return; the next start
// undoes what the save had done. Afterwards InvoiceFields hold the texts as the record took them
// (see invoice_texts.h), and InvoiceBuffer and InvoiceRecNo the saved record.
bool SaveInvoice();

}  // namespace billing

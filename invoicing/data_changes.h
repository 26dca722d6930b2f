// The changes the main program makes to the data files, each one whole or not at all through
// store::ApplyDataChange: a customer added, edited or erased; an invoice saved, edited, paid, set
// back to unpaid or erased. Each is planned from the records as they are on file and the keys
// their indexes hold, then applied.
//
// The keys are those kvdata reindex writes (store/records/record_keys.h). A key whose record moves
// or changes is deleted only where its index holds it for that record, and a new key inserted only
// where the index does not hold it yet; a key the change needs that is already there for another
// record (an invoice or customer number on file) refuses the change before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/billing/data_change.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace invoicing {

// A customer record on file and its record number.
struct CustomerOnFile {
  int32_t recordNumber = 0;
  store::CustomerRecord record;
};

// The customer of that number, when a live customer record of the file carries it (never the
// header or an erased record).
std::optional<CustomerOnFile> FindCustomer(int32_t number);

// An invoice record on file and its record number.
struct InvoiceOnFile {
  int32_t recordNumber = 0;
  store::InvoiceRecord record;
};
// The invoice of that number (never the header or an erased record).
std::optional<InvoiceOnFile> FindInvoice(int32_t number);

// A planned change, or why it cannot be made (a text for the box; nothing was written).
struct PlannedChange {
  store::DataChange change;
  store::ChangeStages stages;
  std::string refusal;
};

// The record a new customer takes: the first erased customer record of the file, else a new one
// at the end.
int32_t RecordForNewCustomer();

PlannedChange PlanCustomerAdd(const store::CustomerRecord& customer, int32_t recordNumber);
PlannedChange PlanCustomerEdit(const CustomerOnFile& before, const store::CustomerRecord& after);
PlannedChange PlanCustomerErase(const CustomerOnFile& before);

// A new invoice, saved as every program of the suite saves one (store::PlanInvoiceSave): in the
// first erased record or a new one at the end, its customer, when on file, getting the invoice's
// total and date. recordNumber: the record it takes.
PlannedChange PlanInvoiceAdd(const store::InvoiceRecord& invoice, int32_t& recordNumber);
// An invoice re-written in place (an edit, a payment, a payment taken back): the keys follow the
// record, and its customer's total business changes by the difference of the totals.
PlannedChange PlanInvoiceRewrite(const InvoiceOnFile& before, const store::InvoiceRecord& after);
// The invoice erased as the record files' convention has it (store::ErasedInvoiceRecord); its
// total is taken off its customer's total business.
PlannedChange PlanInvoiceErase(const InvoiceOnFile& before);

// The record an erased invoice leaves: InvCustName "ERASED|RECORD", InvCustNumber -1, InvDate and
// InvPaidDate 19500101, everything else cleared (as kvdata demo writes its erased invoices).
store::InvoiceRecord ErasedInvoiceRecord();

// Applies a planned change. True when it is done. A refused plan or a change refused before its
// first write shows a box that names why, "NOTHING WAS SAVED", and gives false; a change that
// failed after it began to write shows the read/write error screen, which does not return.
bool ApplyChange(const PlannedChange& planned, const std::string& stagePrefix);

}  // namespace invoicing

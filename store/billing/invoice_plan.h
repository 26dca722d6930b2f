// What an invoice save changes, worked out before anything is written, as one data change
// (data_change.h): the invoice record (an erased record taken over, else a new one at the end), its
// keys in INVNAME.NDX, INVNUMB.NDX and, while unpaid, ACCREC.NDX (the erased record's keys taken
// out first; a paid invoice's receivables key taken out), and its customer's record with the
// invoice's total added to CustTotalBusiness and CustLastSale moved on to the invoice date. Every
// program that saves an invoice (the re-bill of the reports program, the main program) saves it
// through this plan and ApplyDataChange, so that all of them save alike.
//
// The data files must be open. The steps carry the names the read/write error screen shows after
// the prefix "INVOICE": "(SaveData 1)" the erased record's name key, "(SaveData 1.5)" its number key,
// "(SaveData 2)" the invoice record, "(SaveData 3)" the name key, "(SaveData 4)" the number key,
// "(SaveData 5)" and "(SaveData 6)" the receivables key put in or taken out, "(SaveData 7)" the
// customer record.
#pragma once

#include <cstdint>
#include <optional>

#include "store/billing/data_change.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

// The record an invoice save takes: the first erased record in key order (the one whose
// record-number bytes sort first: record 256 comes before record 1) that the record file holds as
// erased, or the record after the last.
struct InvoiceRecordChoice {
  int32_t record = 0;
  bool reuse = false;  // an erased record is taken over
};
InvoiceRecordChoice ChooseInvoiceRecord();

struct InvoiceSavePlan {
  DataChange change;
  ChangeStages stages;
  // The customer as the save re-writes it, and its record number; nothing when the invoice's
  // customer is not on file (its totals are then left alone).
  std::optional<CustomerRecord> customer;
  int32_t customerRecord = 0;
};

// The plan of saving invoice as record choice.record.
InvoiceSavePlan PlanInvoiceSave(const InvoiceRecord& invoice, const InvoiceRecordChoice& choice);

}  // namespace store

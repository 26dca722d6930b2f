// Printing many invoices in one print job, for a day's mail: every invoice whose number, or whose
// invoice date, lies in a range, from the open record files (store/records/record_files.h).
#pragma once

#include <cstdint>
#include <string>

#include "common/settings.h"

namespace invoicing {

// A range of invoice numbers, or of invoice dates (date keys YYYYMMDD), both ends included.
struct InvoiceSelection {
  enum class By { kNumber, kDate };
  By by = By::kNumber;
  int32_t first = 0;
  int32_t last = 0;
};

struct RangePrintout {
  int invoices = 0;      // invoices printed whole (every copy)
  bool stopped = false;  // F1 or F10 between invoices or at a printer check (common::ResultKey)
  int readError = 0;     // the DOS error (or -1, cut short) of reading INVOICE.REC: nothing printed
  bool delivered = true;  // false when the printer did not take the job
};

// The title of the selection's print job: "Invoices 101-140", "Invoices 1996-03-15" or
// "Invoices 1996-03-01 to 1996-03-15".
std::string SelectionTitle(const InvoiceSelection& selection);

// Prints the invoices of the selection in one print job: by number in the order of their numbers,
// by date in the order of their dates and, within a day, of their numbers; header and erased
// records are left out. When INVOICE.REC cannot be read whole nothing is printed. Each is printed with its customer from the customer file, or as not on
// file. A waiting F1 or F10 between invoices stops the job as a printer check given up does; what
// was printed goes to the printer as a whole. The program-wide record buffers, record numbers and
// keys are as they were before.
RangePrintout PrintInvoiceRange(const InvoiceSelection& selection, const common::SettingsTable& settings);

// The selection in the invoice file: "PRINT INVOICES BY NUMBER OR BY DATE? (N/D): ", then the first
// and the last invoice number or date, each in the status box; the invoices are printed, and the
// box tells how many, that there were none, that the file could not be read, or that the printer
// did not take them. F1, F10 or Esc at a question leave without
// printing, with common::ResultKey -59 or -68.
void PrintInvoicesDialogue(const common::SettingsTable& settings);

}  // namespace invoicing

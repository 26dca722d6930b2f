// The lists of the data files as rows, for kvdata list: the same records, in the same order and
// with the same totals as the printed reports that walk the same index.
//
//   list         index walked                  rows                                        totals
//   ledger       INVNAME.NDX from the start    InvDate in the range (every invoice without  yes
//                (--customer: from the first   one); --employee: that InvEmployee;
//                two letters of the customer's --customer: that InvCustNumber, up to the
//                last name)                    first name beyond those letters
//   receivables  ACCREC.NDX                    unpaid, with Age: days from InvDate to the day yes
//   paid         INVNAME.NDX                   paid, InvPaidDate in the range               yes
//   aging        ACCREC.NDX                    one per customer with unpaid invoices        yes
//                                              (aged_receivables.h)
//   directory    CUSTNAME.NDX                  every customer, every field of the complete  no
//                                              directory
//   telephone    CUSTNAME.NDX                  names and both telephones                    no
//   labels       CUSTNAME.NDX                  one address per customer: its fields and the no
//                                              five lines of its mailing label
//
// The lists work on the open data files of the program-wide store state (OpenCustomerFiles and
// OpenInvoiceFiles first); each record is read as the reports read it, and rows are handed to the
// writer as they are found.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/lists/row_writers.h"

namespace store::lists {

enum class ListName { kLedger, kReceivables, kPaid, kAging, kDirectory, kTelephone, kLabels };

// "ledger", "receivables", ...; nothing for another word.
std::optional<ListName> ListNameOf(std::string_view word);
std::string_view ListNameText(ListName list);
// Every list's name, in the order of the table above ("ledger, receivables, ...").
std::string ListNames();

struct ListSelection {
  ListName list = ListName::kLedger;
  // The range of dates (InvDate; for paid InvPaidDate), YYYYMMDD; 0 leaves that end open, and
  // both 0 take every invoice.
  int32_t from = 0;
  int32_t to = 0;
  // The day the ages count to (receivables, aging), YYYYMMDD.
  int32_t today = 0;
  std::optional<int32_t> employee;
  std::optional<int32_t> customer;
};

// The header of a list's rows.
std::span<const ListColumn> ListColumns(ListName list);

struct ListOutcome {
  enum class Kind {
    kComplete,        // every row and the totals written
    kNoSuchCustomer,  // ledger --customer: the number is not on file; nothing written
    kDamagedIndex,    // the walk met a damaged index: the rows so far are written, no totals
    kOutputFailed,    // the writer's stream failed: the list stopped there
  };
  Kind kind = Kind::kComplete;
  std::string indexFile;  // kDamagedIndex: its name
  int64_t rows = 0;       // rows written, the totals row not counted
};

// Writes the header, the rows and (for the invoice lists and aging) the totals row.
ListOutcome WriteList(const ListSelection& selection, RowWriter& writer);

}  // namespace store::lists

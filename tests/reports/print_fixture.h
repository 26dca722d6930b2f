// The data directory of the printed reports' tests: a few customers that show each rule of the
// printouts, their invoices, and the printouts compared with files of expected/.
//
//   customer                 address                                  telephone
//   27 SMITH, JOHN           12 ELM STREET / SPRINGFIELD, IL 62701 USA (217) 555-1234 ext 12, (800) 555-0199
//   31 JONES, MARY           no first line: 4 OAK AVENUE / DECATUR 62521 (no state)   area code -12
//   40 LI, WEI               8 POND RD / SUITE 2 / AUSTIN, TX 78701     none; no sales
//   41 O, JANE               only a city and a ZIP code: BOSTON 02101   (617) 555-0111
//   52 ADAMS, BOB            a form feed in the first address line, an Esc in the comment
//   and an erased customer record.
//
//   rec  invoice  customer           emp  date      paid      amounts (cents)                 tax
//    2   101      27 SMITH, JOHN      3   01/05/96  01/20/96  cat 1 10000, 2 5000, 11 2000    850
//    3   102      27 SMITH, JOHN      4   02/10/96  unpaid    cat 3 20000, 12 1500           1000
//    4   103      31 JONES, MARY      3   03/01/96  unpaid    cat 9 4000                        0
//    5   erased
//    6   104      40 LI, WEI          0   03/14/96  unpaid    cat 4 8000                      400
//    7   105      41 O, JANE          5   02/15/96  unpaid    cat 5 5000                        0
//    8   106      41 O, JANE          5   02/16/96  unpaid    cat 5 -5000 (a credit)            0
//    9   107      99 (CASH CUSTOMER)  0   02/01/96  unpaid    cat 10 1234                      62
//   10   108      52 ADAMS, BOB       0   12/20/95  01/10/96  cat 6 30000                    1500
//
// The total of each invoice is its amounts plus its tax. Customer 99 is not on file. Today is
// 03/15/96 (the test session's date).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "tests/support/session.h"

namespace print_test {

std::vector<store::CustomerRecord> FixtureCustomers();
std::vector<store::InvoiceRecord> FixtureInvoices();

// An invoice of the test: amounts by category (1-12), the tax, the total their sum.
store::InvoiceRecord Sale(int32_t number, int32_t customer, const std::string& name, int16_t employee, int32_t date,
                          int32_t paid, std::vector<std::pair<int, int32_t>> amounts, int32_t tax);

// SCREENS.OVL, the record files (their indexes are built at start-up), KV.CNF with the default
// settings but pre-printed stationery ("NO", no lines down), and RUNWHAT.DAT with "PRINT".
void WriteFiles(const testing_support::TempDir& dir, const std::vector<store::CustomerRecord>& customers,
                const std::vector<store::InvoiceRecord>& invoices);
void WriteStationerySettings();

template <class Host>
void WriteDirectory(testing_support::BasicSession<Host>& session, const std::vector<store::CustomerRecord>& customers,
                    const std::vector<store::InvoiceRecord>& invoices) {
  WriteFiles(session.dir, customers, invoices);
  session.Run(WriteStationerySettings);
}

template <class Host>
void WriteFixture(testing_support::BasicSession<Host>& session) {
  WriteDirectory(session, FixtureCustomers(), FixtureInvoices());
}

// Printer bytes as the expected files hold them: CR LF as a line end, every other byte below 32
// and every byte from 127 as "{hh}" in hex ("{0F}" condensed, "{0C}" a form feed).
std::string Readable(std::string_view bytes);

// The printout compared with expected/<name>, whole. With MIRO_UPDATE_EXPECTED set in the
// environment the file is written instead (to be read through before it is committed).
void ExpectPrintout(std::string_view printed, const std::string& name);

// The printed lines, without their line ends.
std::vector<std::string> PrintedLines(std::string_view printed);

// The reports program run with the keys typed (the print menu, for the hand-off of WriteFiles)
// until the script ends; what it printed.
std::string Printout(testing_support::Session& session, const std::string& keys);

}  // namespace print_test

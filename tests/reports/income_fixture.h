// The data directory of the income reports' tests: a small invoice file whose totals are worked
// out by hand, its customers, and the reports program's start-up for tests that call a report
// routine directly.
//
//   rec  invoice  customer                emp  date      paid      amounts (cents)           tax
//    1   header
//    2   101      27 SMITH, JOHN           3   01/05/96  01/20/96  cat 1 10000, 2 5000, 11 2000  850
//    3   102      27 SMITH, JOHN           4   02/10/96  unpaid    cat 3 20000, 12 1500         1000
//    4   103      31 JONES, MARY           3   03/01/96  unpaid    cat 9 4000 (rate 0)             0
//    5   erased
//    6   104      40 SMITHERS, ANN         0   12/20/95  01/10/96  cat 6 30000                  1500
//    7   105      52 ADAMS, BOB            0   03/14/96  unpaid    cat 10 1234                    62
//    8   106      60 TAYLOR, TOM           5   03/15/96  unpaid    cat 4 8000                    400
//    9   107      99 (CASH CUSTOMER)       0   02/01/96  unpaid    cat 5 1000 (rate 0)             0
//
// Every taxed invoice has the rate .05; the total is the amounts plus the tax. Customer 99 is not
// on file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "tests/support/session.h"

namespace income_test {

std::vector<store::InvoiceRecord> FixtureInvoices();
std::vector<store::CustomerRecord> FixtureCustomers();
// A customer with the fields of an address (the others blank, no sale).
store::CustomerRecord Customer(int32_t number, const std::string& last, const std::string& first,
                               const std::string& address1, const std::string& address2, const std::string& city,
                               const std::string& state, const std::string& zip);

// SCREENS.OVL and the record files of the fixture (no index files: the start-up builds them).
void WriteFixture(testing_support::Session& session);
// RUNWHAT.DAT with "INCOME" and the date format.
void HandOffIncome(testing_support::Session& session, const std::string& dateFormat = "MM/DD/YY");
// KV.CNF of version 3.6 with the reports program's defaults, changed where a test says:
// changes[n] replaces file line n (2-64).
void WriteSettings(testing_support::Session& session, const std::vector<std::pair<int, std::string>>& changes);

// Runs a routine after the reports program's start-up (settings, screen images, data files).
int RunAfterStartUp(testing_support::Session& session, const std::function<void()>& routine);

// Row (1-25) of a screen text recorded at "{Snap}".
std::string Row(const std::string& screen, int row);
// The cells of a recorded row from col on (len cells), as UTF-8 glyphs of code page 437.
std::string Cells(const std::string& screen, int row, int col, int len);

}  // namespace income_test

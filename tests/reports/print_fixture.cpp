/*
 * Builds the customers and invoices of the printing tests in memory, writes them with the other
 * start-up files into a test directory, runs the reports program on typed keys and cuts its output
 * into lines. The files have to be in place before Printout runs the program. Nothing here checks
 * that an invoice's customer exists or that a customer's total agrees with the invoices.
 */
#include "tests/reports/print_fixture.h"

#include <gtest/gtest.h>


#include "common/settings.h"
#include "reports/report_main.h"
#include "tests/reports/control_fixture.h"
#include "tests/support/expected_printout.h"
#include "tests/store/record_fixture.h"

#ifndef PRINT_EXPECTED_DIR
#error "PRINT_EXPECTED_DIR names the folder of the expected printouts"
#endif

namespace print_test {
namespace {

struct Address {
  const char* address1;
  const char* address2;
  const char* city;
  const char* state;
  const char* zip;
  const char* address3;
};

store::CustomerRecord Customer(int32_t number, const char* last, const char* first, const Address& a) {
  store::CustomerRecord record = store_testing::Customer(number, last, first);
  record.CustAddress1 = a.address1;
  record.CustAddress2 = a.address2;
  record.CustCity = a.city;
  record.CustState = a.state;
  record.CustZip = a.zip;
  record.CustAddress3 = a.address3;
  return record;
}

}  // namespace

// The tax is taken as given and added to the sum of the amounts: invoice 101 has the subtotal
// 10000 + 5000 + 2000 = 17000 and the total 17000 + 850 = 17850.
store::InvoiceRecord Sale(int32_t number, int32_t customer, const std::string& name, int16_t employee, int32_t date,
                          int32_t paid, std::vector<std::pair<int, int32_t>> amounts, int32_t tax) {
  store::InvoiceRecord record = store_testing::Invoice(number, customer, name, date, paid);
  record.InvEmployee = employee;
  int32_t sum = 0;
  for (auto [category, cents] : amounts) {
    // Categories 1 to 10 share a zero-based array, so category 1 goes to index 0; 11 and 12 have
    // fields of their own. A category listed twice would keep its last amount here while the
    // subtotal counts both.
    if (category <= 10) record.InvCatTotal[static_cast<size_t>(category - 1)] = cents;
    if (category == 11) record.InvCat11Total = cents;
    if (category == 12) record.InvCat12Total = cents;
    sum += cents;
  }
  record.InvSubtotal = sum;
  // The rate is set only when there is tax, and the tax isn't worked out from it. Invoice 102 has
  // 1000, which is 5% of its 20000 in category 3 without the 1500 in category 12.
  record.InvTaxRate = tax != 0 ? 0.05f : 0.0f;
  record.InvTax = tax;
  record.InvTotal = sum + tax;
  record.InvTerms = 8;
  return record;
}

std::vector<store::CustomerRecord> FixtureCustomers() {
  std::vector<store::CustomerRecord> c = {
      Customer(27, "SMITH", "JOHN", {"12 ELM STREET", "", "SPRINGFIELD", "IL", "62701", "USA"}),
      Customer(31, "JONES", "MARY", {"", "4 OAK AVENUE", "DECATUR", "", "62521", ""}),
      Customer(40, "LI", "WEI", {"8 POND RD", "SUITE 2", "AUSTIN", "TX", "78701", ""}),
      Customer(41, "O", "JANE", {"", "", "BOSTON", "", "02101", ""}),
      Customer(52, "ADAMS", "BOB", {"1 FIRST\x0CST", "", "URBANA", "IL", "61801", ""}),
      store_testing::Customer(60, std::string(store::kErasedMarker)),
  };
  // The index is the place in the list above, so a customer inserted there shifts the assignments
  // that follow.
  c[0].CustArea1 = 217;
  c[0].CustPhone1 = 5551234;
  c[0].CustExt1 = "12";
  c[0].CustArea2 = 800;
  c[0].CustPhone2 = 5550199;
  // Not the sum of customer 27's invoices, 17850 + 22500 = 40350, so the two sources of a total
  // can be told apart.
  c[0].CustTotalBusiness = 123456;
  c[0].CustLastSale = 19960210;
  c[0].CustComment = "PAYS ON TIME";
  c[1].CustArea1 = -12;
  c[1].CustPhone1 = 5550000;
  c[1].CustTotalBusiness = 4000;
  c[1].CustLastSale = 19960301;
  c[3].CustArea1 = 617;
  c[3].CustPhone1 = 5550111;
  c[3].CustLastSale = 19960216;
  c[4].CustTotalBusiness = 31500;
  c[4].CustLastSale = 19951220;
  // The literal is split because F is a hex digit and would otherwise be read as part of the
  // escape.
  c[4].CustComment = "CALL\x1B" "FIRST";
  return c;
}

std::vector<store::InvoiceRecord> FixtureInvoices() {
  constexpr int32_t kUnpaid = store::kNoDate;
  return {
      Sale(101, 27, "SMITH, JOHN", 3, 19960105, 19960120, {{1, 10000}, {2, 5000}, {11, 2000}}, 850),
      Sale(102, 27, "SMITH, JOHN", 4, 19960210, kUnpaid, {{3, 20000}, {12, 1500}}, 1000),
      Sale(103, 31, "JONES, MARY", 3, 19960301, kUnpaid, {{9, 4000}}, 0),
      store_testing::ErasedInvoice(),
      Sale(104, 40, "LI, WEI", 0, 19960314, kUnpaid, {{4, 8000}}, 400),
      Sale(105, 41, "O, JANE", 5, 19960215, kUnpaid, {{5, 5000}}, 0),
      Sale(106, 41, "O, JANE", 5, 19960216, kUnpaid, {{5, -5000}}, 0),
      Sale(107, 99, "(CASH CUSTOMER)", 0, 19960201, kUnpaid, {{10, 1234}}, 62),
      Sale(108, 52, "ADAMS, BOB", 0, 19951220, 19960110, {{6, 30000}}, 1500),
  };
}

void WriteFiles(const testing_support::TempDir& dir, const std::vector<store::CustomerRecord>& customers,
                const std::vector<store::InvoiceRecord>& invoices) {
  dir.Write("SCREENS.OVL", control_test::ScreenFileBytes());
  store_testing::WriteCustomers(dir, customers);
  store_testing::WriteInvoices(dir, invoices);
  dir.Write("RUNWHAT.DAT", "PRINT\r\n12\r\nMM/DD/YY\r\n");
}

void WriteStationerySettings() {
  common::SettingsTable settings;
  common::SetReportDefaultSettings(settings);
  settings[common::setting::UseLetterhead] = "NO";
  settings[common::setting::InvoiceStartLine] = "0";
  common::SaveSettings(settings);
}

std::string Readable(std::string_view bytes) { return testing_support::Readable(bytes); }

void ExpectPrintout(std::string_view printed, const std::string& name) {
  testing_support::ExpectPrintout(printed, PRINT_EXPECTED_DIR, name);
}

// Only the pair CR LF ends a line. A blank line in the middle comes back as an empty string, a
// final CR LF adds no further line, and empty input gives no lines.
std::vector<std::string> PrintedLines(std::string_view printed) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < printed.size()) {
    size_t end = printed.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(printed.substr(start));
      break;
    }
    lines.emplace_back(printed.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Printout(testing_support::Session& session, const std::string& keys) {
  session.host.Type(keys);
  session.Run(control::ReportMain);
  return session.host.printed;
}

}  // namespace print_test

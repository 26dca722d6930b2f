/*
 * Supplies the income tests with data on disk and with readers for recorded screens. The record
 * lists are built in memory, and WriteFixture puts them in the session's directory on top of the
 * base files of the control tests. A test calls WriteFixture and HandOffIncome before it runs the
 * program, and WriteSettings in between or after when it needs other settings. Everything goes
 * through the Session passed in, so nothing is shared between tests. Row and Cells work on the
 * text of a screen alone and need no session.
 */
#include "tests/reports/income_fixture.h"

#include <sstream>

#include "common/console.h"
#include "common/settings.h"
#include "common/text_file.h"
#include "store/records/record_files.h"
#include "tests/reports/control_fixture.h"
#include "tests/store/record_fixture.h"

namespace income_test {
namespace {

// Derives the subtotal and total from the amounts, but takes the tax as given, so a test's
// expected tax never depends on a rounding done here. Invoice 101 has 10000 + 5000 + 2000 = 17000
// as subtotal and 17000 + 850 = 17850 as total. Categories run from 1 to 12.
store::InvoiceRecord Sale(int32_t number, int32_t customer, const std::string& name, int16_t employee, int32_t date,
                          int32_t paid, std::vector<std::pair<int, int32_t>> amounts, float rate, int32_t tax) {
  store::InvoiceRecord record = store_testing::Invoice(number, customer, name, date, paid);
  record.InvEmployee = employee;
  int32_t sum = 0;
  for (auto [category, cents] : amounts) {
    // Categories 1 to 10 share an array that starts at 0, so category 10 is element 9; 11 and 12
    // have fields of their own.
    if (category <= 10) record.InvCatTotal[static_cast<size_t>(category - 1)] = cents;
    if (category == 11) record.InvCat11Total = cents;
    if (category == 12) record.InvCat12Total = cents;
    sum += cents;
  }
  record.InvSubtotal = sum;
  record.InvTaxRate = rate;
  record.InvTax = tax;
  record.InvTotal = sum + tax;
  record.InvTerms = 8;  // "NET CASH - 30 DAYS"
  return record;
}

}  // namespace

store::CustomerRecord Customer(int32_t number, const std::string& last, const std::string& first,
                               const std::string& address1, const std::string& address2, const std::string& city,
                               const std::string& state, const std::string& zip) {
  store::CustomerRecord record = store_testing::Customer(number, last, first);
  record.CustAddress1 = address1;
  record.CustAddress2 = address2;
  record.CustCity = city;
  record.CustState = state;
  record.CustZip = zip;
  return record;
}

std::vector<store::InvoiceRecord> FixtureInvoices() {
  return {
      Sale(101, 27, "SMITH, JOHN", 3, 19960105, 19960120, {{1, 10000}, {2, 5000}, {11, 2000}}, 0.05f, 850),
      Sale(102, 27, "SMITH, JOHN", 4, 19960210, store::kNoDate, {{3, 20000}, {12, 1500}}, 0.05f, 1000),
      Sale(103, 31, "JONES, MARY", 3, 19960301, store::kNoDate, {{9, 4000}}, 0.0f, 0),
      store_testing::ErasedInvoice(),
      Sale(104, 40, "SMITHERS, ANN", 0, 19951220, 19960110, {{6, 30000}}, 0.05f, 1500),
      Sale(105, 52, "ADAMS, BOB", 0, 19960314, store::kNoDate, {{10, 1234}}, 0.05f, 62),
      Sale(106, 60, "TAYLOR, TOM", 5, 19960315, store::kNoDate, {{4, 8000}}, 0.05f, 400),
      Sale(107, 99, "(CASH CUSTOMER)", 0, 19960201, store::kNoDate, {{5, 1000}}, 0.0f, 0),
  };
}

std::vector<store::CustomerRecord> FixtureCustomers() {
  std::vector<store::CustomerRecord> customers = {
      Customer(27, "SMITH", "JOHN", "12 ELM STREET", "", "SPRINGFIELD", "IL", "62701"),
      Customer(31, "JONES", "MARY", "", "4 OAK AVENUE", "DECATUR", "", "62521"),
      Customer(40, "SMITHERS", "ANN", "9 MAIN ST", "", "PEORIA", "IL", "61602"),
      Customer(52, "ADAMS", "BOB", "1 FIRST ST", "", "URBANA", "IL", "61801"),
      Customer(60, "TAYLOR", "TOM", "77 PARK LANE", "", "NORMAL", "IL", "61761"),
  };
  // Only these two customers differ from the plain address: one has a phone and a third address
  // line, the other a negative area code.
  customers[0].CustArea1 = 217;
  customers[0].CustPhone1 = 5551234;
  customers[0].CustAddress3 = "USA";
  customers[1].CustArea1 = -12;  // written 012
  return customers;
}

void WriteFixture(testing_support::Session& session) {
  control_test::WriteDataDirectory(session);
  store_testing::WriteInvoices(session.dir, FixtureInvoices());
  store_testing::WriteCustomers(session.dir, FixtureCustomers());
}

void HandOffIncome(testing_support::Session& session, const std::string& dateFormat) {
  control_test::WriteHandOff(session, "INCOME", dateFormat);
}

void WriteSettings(testing_support::Session& session, const std::vector<std::pair<int, std::string>>& changes) {
  session.Run([&] {
    common::SettingsTable settings;
    common::SetReportDefaultSettings(settings);
    for (const auto& [line, text] : changes) settings[line - 1] = text;
    common::SaveSettings(settings);
  });
}

int RunAfterStartUp(testing_support::Session& session, const std::function<void()>& routine) {
  // Start-up and routine share one Run, so the routine finds the state that the start-up has just
  // set.
  return session.Run([&] {
    control_test::StartUp();
    routine();
  });
}

std::string Row(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  // Each pass overwrites the line, so the last one read is the row asked for; a row below 1 gives
  // an empty string.
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

std::string Cells(const std::string& screen, int row, int col, int len) {
  // Rows are UTF-8: walk glyph by glyph.
  const std::string line = Row(screen, row);
  std::string out;
  int cell = 0;
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte tells the length of the glyph: a shade block is three bytes, E2 96 91, but one
    // cell. Stepping by whole glyphs keeps a column number equal to the screen's, where a byte
    // offset would drift after the first border character.
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    ++cell;
    // Columns count from 1. A range that runs past the end of the row gives a shorter string,
    // without padding.
    if (cell >= col && cell < col + len) out += line.substr(i, n);
    i += n;
  }
  return out;
}

}  // namespace income_test

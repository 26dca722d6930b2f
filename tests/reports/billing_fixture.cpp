/*
 * Builds a small set of invoices and customers, writes it as a data directory and runs routines of
 * the reports program on it. A test calls WriteFixture first, adds a hand-off or a starting number
 * where it needs one, and then calls RunAfterStartUp, whose start-up reads what is on disk.
 * FillNewInvoice fills the global field table rather than a file, so it fits inside the routine,
 * after the start-up has reset the store's state.
 */
#include "tests/reports/billing_fixture.h"

#include "common/settings.h"
#include "reports/control/data_files.h"
#include "store/directory/data_check.h"
#include "store/records/record_files.h"
#include "tests/reports/control_fixture.h"
#include "tests/store/record_fixture.h"

namespace billing_test {
namespace {

// Amounts are in cents, and a tax other than zero sets the rate to 5%: 10000 with tax 500 gives a
// total of 10500. The amount should be even, because the item is two pieces at amount / 2.
store::InvoiceRecord Sale(int32_t number, int32_t customer, const std::string& name, int32_t date, int32_t paid,
                          int32_t amount, int32_t tax) {
  store::InvoiceRecord record = store_testing::Invoice(number, customer, name, date, paid);
  record.InvCatTotal[0] = amount;
  record.InvSubtotal = amount;
  record.InvTaxRate = tax == 0 ? 0.0f : 0.05f;
  record.InvTax = tax;
  record.InvTotal = amount + tax;
  record.InvTerms = 8;
  record.InvItem[0] = {2, "WIDGET", amount / 2, 1, amount};
  return record;
}

}  // namespace

std::vector<store::InvoiceRecord> FixtureInvoices() {
  std::vector<store::InvoiceRecord> invoices = {
      Sale(100, 27, "SMITH, JOHN", 19960210, store::kNoDate, 10000, 500),
      Sale(101, 31, "JONES, MARY", 19960220, 19960301, 4000, 0),
      Sale(205, 27, "SMITH, JOHN", 19960301, store::kNoDate, 2000, 0),
      Sale(206, 44, "BAKER, AL", 19960225, store::kNoDate, 1000, 0),
  };
  // The replaced item still comes to 10000, so the category total and subtotal set by Sale stay
  // right.
  invoices[0].InvItem[0] = {-225, "WIDGET", 4000, 1, 10000};  // 2.5 at 40.00
  invoices[0].InvReference = "PO-77";
  invoices[0].InvComment[0] = "MONTHLY SERVICE";
  invoices[0].InvEmployee = 3;
  return invoices;
}

std::vector<store::CustomerRecord> FixtureCustomers() {
  store::CustomerRecord smith = store_testing::Customer(27, "SMITH", "JOHN");
  smith.CustTotalBusiness = 50000;
  smith.CustLastSale = 19960301;
  smith.CustAddress1 = "12 ELM STREET";
  smith.CustCity = "SPRINGFIELD";
  store::CustomerRecord jones = store_testing::Customer(31, "JONES", "MARY");
  jones.CustTotalBusiness = 4000;
  jones.CustLastSale = 19960220;
  return {smith, jones};
}

void WriteFixture(Session& session, const std::vector<store::InvoiceRecord>& extraInvoices) {
  session.dir.Write("SCREENS.OVL", control_test::ScreenFileBytes());
  std::vector<store::InvoiceRecord> invoices = FixtureInvoices();
  invoices.insert(invoices.end(), extraInvoices.begin(), extraInvoices.end());
  store_testing::WriteInvoices(session.dir, invoices);
  store_testing::WriteCustomers(session.dir, FixtureCustomers());
}

void HandOffRebill(Session& session) { session.dir.Write("RUNWHAT.DAT", "REBILL\r\n12\r\nMM/DD/YY\r\n"); }

void WriteStartingInvoiceNumber(Session& session, const std::string& number) {
  // The defaults go in first, so the saved file has a value for the other settings too.
  session.Run([&] {
    common::SettingsTable settings;
    common::SetReportDefaultSettings(settings);
    settings[13] = number;  // line 14
    common::SaveSettings(settings);
  });
}

// The routine must hold something callable, if only an empty lambda, since calling an empty
// std::function throws. The files are closed within the same run, before a test looks at them.
int RunAfterStartUp(Session& session, const std::function<void()>& routine) {
  return session.Run([&] {
    control_test::StartUp();
    routine();
    control::CloseDataFiles();
  });
}

// Clearing first keeps texts of an earlier invoice out of this one. With a single item and no tax,
// the same total text serves for the item and for the sums below it.
void FillNewInvoice(int32_t number, const std::string& date, const std::string& paid, const std::string& total) {
  store::InvoiceFieldTable& f = store::InvoiceFields;
  f.Clear();
  f[1] = std::to_string(number);
  f[2] = "3";
  f[3] = "27";
  f[4] = "SMITH, JOHN";
  f[5] = date;
  f[6] = paid;
  f[13] = "1";
  f[14] = "SERVICE";
  f[15] = total;
  f[16] = "1";
  f[17] = total;
  f[63] = total;
  f[73] = total;
  f[78] = total;
  f[79] = "8";
}

std::vector<std::string> CheckProblems() { return store::CheckDataFiles().problems; }

}  // namespace billing_test

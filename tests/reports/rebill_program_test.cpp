// Re-billing as a user drives it: the command "REBILL", a range of dates, the invoices offered in
// name order, "Y" for a new invoice with the next free number and today's date, the other keys at
// the question, and what the files hold afterwards.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/program_state.h"
#include "reports/billing/rebill.h"
#include "reports/report_main.h"
#include "store/records/record_files.h"
#include "store/billing/save_journal.h"
#include "store/records/record_scan.h"
#include "tests/reports/billing_fixture.h"
#include "tests/reports/income_fixture.h"

namespace {

using income_test::Cells;
using income_test::Row;
using testing_support::Shows;

// The reports program started with "REBILL", with the counter of new invoice numbers at 100.
struct Rebill {
  billing_test::Session session;
  explicit Rebill(const std::string& keys, const std::vector<store::InvoiceRecord>& extraInvoices = {}) {
    billing_test::WriteFixture(session, extraInvoices);
    billing_test::WriteStartingInvoiceNumber(session, "100");
    billing_test::HandOffRebill(session);
    session.host.Type(keys);
  }
  void Run() { session.Run(control::ReportMain); }
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
  // The invoice number shown at row 4, column 14, and the status box's line.
  std::string Invoice(size_t i) const { return Cells(Snap(i), 4, 14, 3); }
  std::string Status(size_t i) const { return Row(Snap(i), 20); }
  size_t ErrorBeeps() const {
    size_t beeps = 0;
    for (const auto& sound : session.host.sounds) beeps += sound.size() == 1 && sound[0].hertz == 100;
    return beeps;
  }
};

std::vector<store::InvoiceRecord> Invoices() {
  std::vector<store::InvoiceRecord> invoices;
  store::ForEachInvoiceRecord(store::kInvoiceFile,
                              [&](int32_t, const store::InvoiceRecord& r) { invoices.push_back(r); });
  return invoices;
}

int32_t BusinessOf(int32_t number) {
  int32_t total = -1;
  store::ForEachCustomerRecord(store::kCustomerFile, [&](int32_t, const store::CustomerRecord& r) {
    if (r.CustNumber == number) total = r.CustTotalBusiness;
  });
  return total;
}

// Equal as the file holds them (texts padded to their width).
bool Same(const store::InvoiceRecord& a, const store::InvoiceRecord& b) {
  return store::EncodeInvoiceRecord(a) == store::EncodeInvoiceRecord(b);
}

constexpr const char* kRange = "020196031496";  // 02/01/96 to 03/14/96: every invoice of the fixture

TEST(Rebill, ConfirmedInvoicesBecomeNewInvoicesWithTheNextFreeNumbers) {
  Rebill rebill(std::string(kRange) + "{Snap}Y{Snap}x{Snap}{Down}{Snap}Y{Snap}x{Snap}N{Snap}x{Wait 20}{Snap}{F10}N");
  rebill.Run();
  ASSERT_EQ(rebill.session.host.snapshots.size(), 8u);
  // In name order: BAKER (not on file), JONES, SMITH twice; the header record is passed over.
  EXPECT_EQ(rebill.Invoice(0), "206");
  EXPECT_TRUE(Shows(rebill.Status(0), "RE-BILL This Customer This Amount AGAIN? (Y/N):"));
  EXPECT_TRUE(Shows(Row(rebill.Snap(0), 8), "(Address NOT In Customer File)"));
  EXPECT_TRUE(Shows(rebill.Status(1), "RE-BILLED: This New Invoice Has Been Created:"));
  EXPECT_EQ(rebill.Invoice(1), "102") << "100 and 101 are on file";
  EXPECT_EQ(rebill.Invoice(2), "101") << "the walk goes on after the re-billed invoice, not at it again";
  EXPECT_EQ(rebill.Invoice(3), "100");
  EXPECT_EQ(rebill.Invoice(4), "103");
  EXPECT_TRUE(Shows(rebill.Status(4), "RE-BILLED: This New Invoice Has Been Created:"));
  EXPECT_EQ(rebill.Invoice(5), "205") << "the new invoices, dated today, are not offered";
  EXPECT_TRUE(Shows(rebill.Status(6), "END OF INVOICES IN DATE RANGE: "));
  EXPECT_TRUE(Shows(rebill.Snap(7), "INVOICE SELECTION BY DATE")) << "then a new range";

  const std::vector<store::InvoiceRecord> invoices = Invoices();
  ASSERT_EQ(invoices.size(), 7u);
  const std::vector<store::InvoiceRecord> fixture = billing_test::FixtureInvoices();
  for (size_t i = 0; i < fixture.size(); ++i) EXPECT_TRUE(Same(invoices[i + 1], fixture[i])) << "old invoice " << i;
  const struct {
    size_t at;
    int32_t number;
    const store::InvoiceRecord& old;
  } kNew[] = {{5, 102, fixture[3]}, {6, 103, fixture[0]}};
  for (const auto& n : kNew) {
    store::InvoiceRecord expected = n.old;
    expected.InvNumber = n.number;
    expected.InvDate = 19960315;
    expected.InvPaidDate = store::kNoDate;
    EXPECT_TRUE(Same(invoices[n.at], expected)) << "invoice " << n.number << ": a copy with today's date, unpaid";
  }
  EXPECT_EQ(BusinessOf(27), 50000 + 10500);
  EXPECT_TRUE(billing_test::CheckProblems().empty());
}

TEST(Rebill, TheKeysAtTheQuestion) {
  // At 206: Enter, Up, PgUp and F5 are refused; PgDn skips it. At 101: Esc asks for a new range;
  // at 206 again, F10 leaves the program.
  Rebill rebill(std::string(kRange) + "{Enter}{Up}{PgUp}{F5}{PgDn}{Snap}{Esc}{Snap}" + kRange + "{F10}{Snap}N");
  rebill.Run();
  ASSERT_EQ(rebill.session.host.snapshots.size(), 3u);
  EXPECT_EQ(rebill.Invoice(0), "101");
  EXPECT_EQ(rebill.ErrorBeeps(), 4u + 1) << "and one on the exit screen";
  EXPECT_TRUE(Shows(rebill.Snap(1), "INVOICE SELECTION BY DATE"));
  EXPECT_TRUE(Shows(rebill.Snap(2), " BACKUP THE DATA FILES? (Y/N): "));
  EXPECT_EQ(Invoices().size(), 5u) << "nothing re-billed";
}

TEST(Rebill, TheRangeMustHaveAStartAndEndBeforeToday) {
  // An empty start date and an end date of today beep and ask again; reversed dates say so.
  Rebill rebill("{Enter}020196031596031496020196{Snap}Y" + std::string(kRange) + "{Snap}{F10}N");
  rebill.Run();
  ASSERT_EQ(rebill.session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(rebill.Snap(0), "'START DATE' Is Higher Than 'END DATE':"));
  EXPECT_EQ(rebill.ErrorBeeps(), 2u + 1) << "and one on the exit screen";
  EXPECT_EQ(rebill.Invoice(1), "206") << "then the walk starts";
}

TEST(Rebill, TheNewInvoicesDatesInEachDateFormat) {
  // Today's date and the unpaid date in the date format; another format leaves both texts alone.
  const struct {
    platform::DateTime today;
    const char* format;
    bool known;
    const char* date;
    const char* paid;
  } kCases[] = {
      {{1996, 3, 15, 9, 5, 0, 0}, "MM/DD/YY", true, "03/15/96", "01/01/50"},
      {{1996, 3, 15, 9, 5, 0, 0}, "DD/MM/YY", true, "15/03/96", "01/01/50"},
      {{1996, 3, 15, 9, 5, 0, 0}, "YY/MM/DD", true, "96/03/15", "50/01/01"},
      {{2005, 1, 9, 23, 59, 0, 0}, "MM/DD/YY", true, "01/09/05", "01/01/50"},
      {{1996, 3, 15, 9, 5, 0, 0}, "MM-DD-YY", false, "as it was", "as it was"},
  };
  for (const auto& c : kCases) {
    testing_support::Session session(c.today);
    common::DateFormat = c.format;
    std::string date = "as it was";
    std::string paid = "as it was";
    EXPECT_EQ(billing::NewInvoiceDates(date, paid), c.known) << c.format << " " << c.date;
    EXPECT_EQ(date, c.date) << c.format;
    EXPECT_EQ(paid, c.paid) << c.format;
  }
}

TEST(Rebill, AnAmountSummedBeyondTheLargestIsRefusedAndNothingSaved) {
  // Every part of these invoices fits its field, but the subtotal (the category totals) or the
  // invoice total (the subtotal and the tax) does not fit 32 bits: the record holds them wrapped.
  const struct {
    int32_t category1, category2, tax;
    const char* message;
  } kCases[] = {
      {2'000'000'000, 2'000'000'000, 0, "SUBTOTAL DOES NOT FIT - Record NOT SAVED!!!"},
      {2'100'000'000, 0, 100'000'000, "INVOICE TOTAL DOES NOT FIT - Record NOT SAVED!!!"},
  };
  for (const auto& c : kCases) {
    store::InvoiceRecord large = billing_test::FixtureInvoices()[2];  // SMITH, JOHN: offered first as ABLE
    large.InvNumber = 300;
    large.InvCustName = "ABLE, ANN";
    large.InvCatTotal[0] = c.category1;
    large.InvCatTotal[1] = c.category2;
    large.InvTax = c.tax;
    const int64_t total = int64_t{c.category1} + c.category2 + c.tax;
    large.InvSubtotal = static_cast<int32_t>(static_cast<uint32_t>(int64_t{c.category1} + c.category2));
    large.InvTotal = static_cast<int32_t>(static_cast<uint32_t>(total));
    Rebill rebill(std::string(kRange) + "Y{Snap}Y{Snap}{F10}N", {large});
    rebill.Run();
    ASSERT_EQ(rebill.session.host.snapshots.size(), 2u) << c.message;
    EXPECT_TRUE(Shows(rebill.Snap(0), c.message));
    EXPECT_EQ(rebill.Invoice(1), "206") << "no confirmation: the walk offers the next invoice";
    EXPECT_EQ(Invoices().size(), 6u) << "nothing saved: " << c.message;
    EXPECT_EQ(BusinessOf(27), 50000) << "the customer's total is as it was";
    EXPECT_FALSE(rebill.session.dir.Exists(store::kSaveJournalFile));
  }
}

}  // namespace

// The printed invoice in the main program's invoice file: F5 on an invoice found by number (paid,
// shown; or unpaid, in its form), the offer after a new invoice is saved, and a range of invoices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/settings.h"
#include "invoicing/kv_main.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

using store_testing::Invoice;

// Customer 27; invoice 1001 paid, 1002 unpaid, both with an item; KV.CNF asks for copies copies.
void WriteData(testing_support::Session& session, const char* copies) {
  // The same customer number, 27, links this record to both invoices, and the new-invoice test
  // types it after IN to find the customer.
  store::CustomerRecord smith = store_testing::Customer(27, "SMITH", "JOHN");
  smith.CustAddress1 = "12 ELM STREET";
  // The last argument is the date paid; invoice 1002 leaves it out and so stays unpaid, which
  // decides whether kv shows an invoice or opens its form.
  store::InvoiceRecord paid = Invoice(1001, 27, "SMITH, JOHN", 19960301, 19960310);
  store::InvoiceRecord unpaid = Invoice(1002, 27, "SMITH, JOHN", 19960302);
  // The loop goes over pointers so that the items and totals land in the two records themselves,
  // not in copies.
  for (store::InvoiceRecord* invoice : {&paid, &unpaid}) {
    // Two hammers at 12.50 make 25.00, held as 2500 cents. The one line is in category 1, so the
    // category total, the sub total and the invoice total below must all repeat that amount.
    invoice->InvItem[0] = {2, "CLAW HAMMER", 1250, 1, 2500};
    invoice->InvCatTotal[0] = 2500;
    invoice->InvSubtotal = 2500;
    invoice->InvTotal = 2500;
  }
  store_testing::WriteCustomers(session.dir, {smith});
  store_testing::WriteInvoices(session.dir, {paid, unpaid});
  common::SettingsTable settings;
  common::SetDefaultSettings(settings);
  settings[common::setting::InvoiceCopies] = copies;
  // A failed ASSERT_EQ leaves only the lambda: the test is marked as failed, but WriteData returns
  // normally and its caller goes on.
  session.Run([&] { ASSERT_EQ(common::SaveSettings(settings), 0); });
}

// The search moves on by one byte after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& bytes, std::string_view text) {
  int count = 0;
  for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++count;
  return count;
}

TEST(InvoicePrinting, F5PrintsTheInvoiceFoundByNumber) {
  struct Case {
    const char* keys;
    const char* number;
  };
  const Case cases[] = {
      {"IF1001{Enter}{Wait 1}{F5}{Wait 1}", "INVOICE #: 1001"},  // paid: shown, F5 in its note
      {"IF1002{Enter}{Wait 1}{F5}{Wait 1}", "INVOICE #: 1002"},  // unpaid: F5 in its form
  };
  for (const Case& c : cases) {
    // A new session for each case starts with no printed bytes and no print jobs, so the counts
    // below belong to one invoice.
    testing_support::Session session;
    WriteData(session, "2");
    session.host.Type(c.keys);
    session.Run(invoicing::KvMain);
    const std::string& printed = session.host.printed;
    // Two copies, each with its heading and its form feed, in one print job.
    EXPECT_EQ(Count(printed, c.number), 2) << c.keys;
    // With the line end included, this matches the heading alone; the "INVOICE #: 1001" line has
    // more text after the word.
    EXPECT_EQ(Count(printed, "INVOICE\r\n"), 2) << c.keys;
    EXPECT_EQ(Count(printed, "\x0C"), 2) << c.keys;
    EXPECT_EQ(Count(printed, "CLAW HAMMER"), 2) << c.keys;
    EXPECT_EQ(session.host.printJobs.size(), 1u) << c.keys;
  }
}

TEST(InvoicePrinting, TheKeyLineSaysWhatTheKeysDo) {
  struct Case {
    const char* keys;
    const char* keyLine;
  };
  const Case cases[] = {
      {"IF1001{Enter}{Wait 1}{Snap}", "\u2502              F5 = Print              \u2502"},  // paid: shown only
      {"IF1002{Enter}{Wait 1}{Snap}", "\u2502  F2 = Save  F5 = Print  \u2191/\u2193 = Move   \u2502"},  // unpaid
      {"IN27{Enter}{Wait 1}Y{Wait 1}{Snap}", "\u2502     F2 = Save   Enter/\u2191/\u2193 = Move     \u2502"},
      {"IP1002{Enter}{Wait 1}{Snap}", "\u2502       F2 = Save The Date Paid        \u2502"},
  };
  for (const Case& c : cases) {
    testing_support::Session session;
    WriteData(session, "1");
    session.host.Type(c.keys);
    session.Run(invoicing::KvMain);
    // This has to stop the test on an empty list, as back() on the next line needs at least one
    // snapshot.
    ASSERT_FALSE(session.host.snapshots.empty()) << c.keys;
    const std::string& screen = session.host.snapshots.back();
    // Only the text from the last line break on is searched, so the key line must stand on the
    // bottom row; the same words higher up would not pass.
    EXPECT_TRUE(testing_support::Shows(screen.substr(screen.rfind('\n')), c.keyLine)) << c.keys << "\n" << screen;
  }
}

TEST(InvoicePrinting, ANewInvoiceSavedIsOfferedForPrinting) {
  for (const char* answer : {"Y", "N"}) {
    testing_support::Session session;
    WriteData(session, "1");
    // After the item (3 WRENCH at 4.00, category 1), F2 saves and x closes the notice of the save.
    // The snapshot is taken before the answer is typed, so both runs must show the question.
    session.host.Type(std::string("IN27{Enter}{Wait 1}Y{Wait 1}3{Enter}WRENCH{Enter}4.00{Enter}1{Enter}{F2}{Wait 1}"
                                  "x{Wait 1}{Snap}") + answer + "{Wait 1}");
    session.Run(invoicing::KvMain);
    ASSERT_FALSE(session.host.snapshots.empty());
    EXPECT_TRUE(testing_support::Shows(session.host.snapshots.back(), "PRINT THIS INVOICE? (Y/N)")) << answer;
    // WriteData's invoices hold only hammers, so a WRENCH in the output can come only from the new
    // invoice: once for Y with one copy set, not at all for N.
    EXPECT_EQ(Count(session.host.printed, "WRENCH"), answer[0] == 'Y' ? 1 : 0) << answer;
  }
}

TEST(InvoicePrinting, ARangeOfInvoicesFromTheMenu) {
  testing_support::Session session;
  WriteData(session, "1");
  // The range runs from 1000 to 1002 although no invoice 1000 is on file, so its first number need
  // not exist and two invoices are printed.
  session.host.Type("IRN1000{Enter}{Wait 1}1002{Enter}{Wait 1}");
  session.Run(invoicing::KvMain);
  EXPECT_EQ(Count(session.host.printed, "\x0C"), 2);
  // If 1001 were not printed, find would give npos, the largest value, and the comparison would
  // fail.
  EXPECT_LT(session.host.printed.find("INVOICE #: 1001"), session.host.printed.find("INVOICE #: 1002"));
  EXPECT_TRUE(testing_support::Shows(session.host.ScreenText(), " INVOICES PRINTED: 2 "));
}

}  // namespace

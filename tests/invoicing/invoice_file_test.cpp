// The invoice file: the form's keys and refusals, the new invoice and its number, the correction
// that moves the keys, payment and its undoing, and the erase with the erased-invoice convention.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/invoicing/kv_fixture.h"

namespace {

using kv_testing::KvSession;
using testing_support::Shows;

// Keys typed on a new invoice of customer 4 (after "I", "N", "4", Enter: the cursor is on the first
// quantity), and what comes of F2: the refusal shown, or the invoice saved as 10005 in the erased
// record 4 with that total.
struct FormCase {
  const char* keys;
  const char* refusal;  // nullptr: saved
  int32_t total = 0;
};

TEST(InvoiceForm, KeysAndRefusals) {
  const FormCase kCases[] = {
      {"2{Enter}WIDGET{Enter}10.00{Enter}1", nullptr, 2100},
      {"2.5{Enter}ROPE{Enter}1,000{Enter}12", nullptr, 250000},  // category 12: not taxed
      {"{Up}3{Down}1{Enter}A{Enter}1{Enter}1", nullptr, 105},
      {"{Up}{Up}{Up}99999", "EMPLOYEE #: A NUMBER UP TO 32767"},
      {"{Up}11", "TERMS: TERMS ARE 1 TO 10 (EMPTY: NONE)"},
      {"{Up}{Up}{Up}{Up}{Home}13", "INVOICE DATE: INVALID DATE"},
      {"{Up}{Up}{Up}{Up}{End}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}",
       "INVOICE DATE: AN INVOICE NEEDS A DATE"},
      {"123.45", "ITEM 1 QUANTITY: UP TO 32767, OR UP TO 4 DIGITS WITH A POINT"},
      {"1{Enter}X{Enter}21474836.48{Enter}1", "ITEM 1 UNIT PRICE: AMOUNTS GO UP TO 21,474,836.47"},
      {"1{Enter}X{Enter}1-2{Enter}1", "ITEM 1 UNIT PRICE: NOT AN AMOUNT"},
      {"1{Enter}X{Enter}10", "ITEM 1 CATEGORY: A SALES CATEGORY FROM 1 TO 12"},
      {"1{Enter}X{Enter}10{Enter}13", "ITEM 1 CATEGORY: A SALES CATEGORY FROM 1 TO 12"},
      {"2{Enter}X{Enter}20000000{Enter}1", "ITEM 1 QUANTITY: THE LINE TOTAL GOES BEYOND 21,474,836.47"},
      {"1{Enter}A{Enter}20000000{Enter}1{Enter}1{Enter}B{Enter}20000000{Enter}1",
       "CATEGORY 1 TOTAL: BEYOND 21,474,836.47 - NOT SAVED"},
      {"1{Enter}A{Enter}21000000{Enter}1", "INVOICE TOTAL: BEYOND 21,474,836.47 - NOT SAVED"},
      {"", "AN INVOICE NEEDS AT LEAST ONE ITEM - NOTHING WAS SAVED"},
      {"{Enter}Note only", nullptr, 0},  // a line of text alone is an item
  };
  for (const FormCase& c : kCases) {
    KvSession<> session;
    session.Kv(std::string("IN4{Enter}") + c.keys + "{F2}{Snap}");
    const std::string screen = session.LastSnap();
    const auto saved = kv_testing::InvoiceNumbered(10005);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Shows(screen, c.refusal)) << c.keys << "\n" << screen;
      EXPECT_FALSE(saved) << c.keys;
      EXPECT_EQ(kv_testing::CustomerNumbered(4)->CustTotalBusiness, 10000) << c.keys;
      continue;
    }
    EXPECT_TRUE(Shows(screen, "INVOICE #10005 SAVED")) << c.keys << "\n" << screen;
    ASSERT_TRUE(saved) << c.keys;
    EXPECT_EQ(saved->InvTotal, c.total) << c.keys;
    EXPECT_EQ(kv_testing::InvoicesOnFile().at(4).InvNumber, 10005) << c.keys;  // the erased record taken over
    const auto smith = kv_testing::CustomerNumbered(4);
    EXPECT_EQ(smith->CustTotalBusiness, 10000 + c.total) << c.keys;
    EXPECT_EQ(smith->CustLastSale, 19960315) << c.keys;
    EXPECT_EQ(session.SettledProblems(), "") << c.keys;
  }
}

TEST(InvoiceForm, EachFieldGoesIntoItsPlaceOfTheRecord) {
  KvSession<> session;
  session.Kv(
      "IN4{Enter}.5{Enter}Half Day{Enter}80{Enter}11{Down}3{Enter}x{Enter}2{Enter}5"
      "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}7{Enter}PO 12{Enter}8{Up}{Up}{Up}{Up}Thank you{F2}");
  const auto saved = kv_testing::InvoiceNumbered(10005);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->InvEmployee, 7);
  EXPECT_EQ(common::RightTrim(saved->InvReference), "PO 12");
  EXPECT_EQ(saved->InvTerms, 8);
  EXPECT_EQ(saved->InvDate, 19960315);
  EXPECT_EQ(saved->InvPaidDate, store::kNoDate);
  EXPECT_EQ(saved->InvCustNumber, 4);
  EXPECT_EQ(common::RightTrim(saved->InvCustName), "SMITH, JOHN");
  EXPECT_EQ(saved->InvItem[0].ItemQuant, -15);
  EXPECT_EQ(common::RightTrim(saved->InvItem[0].ItemDesc), "Half Day");
  EXPECT_EQ(saved->InvItem[0].ItemPrice, 8000);
  EXPECT_EQ(saved->InvItem[0].ItemCat, 11);
  EXPECT_EQ(saved->InvItem[0].ItemTotal, 4000);
  EXPECT_EQ(saved->InvItem[1].ItemQuant, 3);
  EXPECT_EQ(saved->InvItem[1].ItemTotal, 600);
  EXPECT_EQ(saved->InvCat11Total, 4000);
  EXPECT_EQ(saved->InvCatTotal[4], 600);
  EXPECT_EQ(saved->InvSubtotal, 4600);
  EXPECT_EQ(saved->InvTax, 230);
  EXPECT_EQ(saved->InvTotal, 4830);
  EXPECT_FLOAT_EQ(saved->InvTaxRate, 0.05f);
  EXPECT_EQ(common::RightTrim(saved->InvComment[4]), "Thank you");
}

TEST(InvoiceForm, TheSalesByCategoryKeepTheirNumbersApartFromTheAmounts) {
  KvSession<> session;
  std::string keys = "IN4{Enter}";
  for (const char* line : {"999899.90{Enter}1", "12345678.90{Enter}2", "1234567.89{Enter}3", "1{Enter}4", "1{Enter}5",
                           "999899.90{Enter}10"}) {
    keys += std::string("1{Enter}X{Enter}") + line + "{Enter}";
  }
  session.Kv(keys + "{Snap}");
  const std::string& screen = session.LastSnap();
  // Category 1 beside category 10; amounts of a million or more in whole units.
  EXPECT_TRUE(Shows(screen, "\u2502 1 999899.90 10 999899.90 \u2551")) << screen;
  EXPECT_TRUE(Shows(screen, "\u2502 2  12345679              \u2551")) << screen;
  EXPECT_TRUE(Shows(screen, "\u2502 3   1234568              \u2551")) << screen;
  EXPECT_TRUE(Shows(screen, "\u2502 4      1.00              \u2551")) << screen;
}

TEST(InvoiceForm, KeysTheFormDoesNotTakeBeep) {
  const std::vector<platform::Note> kErrorBeep = {{100, 1}};
  // F5 on a new invoice (nothing on file to print), PgDn and F3 on the form, F5 on a customer card.
  for (const char* keys : {"IN4{Enter}{F5}", "IN4{Enter}{PgDn}", "IN4{Enter}{F3}", "CA{F5}"}) {
    KvSession<> session;
    session.Kv(keys);
    EXPECT_EQ(session.host.sounds, std::vector<std::vector<platform::Note>>{kErrorBeep}) << keys;
    EXPECT_EQ(session.host.printed, "") << keys;
  }
}

TEST(InvoiceFile, CashSaleTakesTheTypedNameAndNoCustomer) {
  KvSession<> session;
  session.Kv("IN0{Enter}walk-in{Enter}1{Enter}X{Enter}5{Enter}1{F2}xN{F10}");
  const auto saved = kv_testing::InvoiceNumbered(10005);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->InvCustNumber, -2);
  EXPECT_EQ(common::RightTrim(saved->InvCustName), "WALK-IN");
  EXPECT_EQ(kv_testing::CustomersOnFile(), [] {
    KvSession<> fresh;
    return kv_testing::CustomersOnFile();
  }());
  EXPECT_EQ(session.SettledProblems(), "");
}

TEST(InvoiceFile, CorrectionMovesTheKeysAndTheCustomersTotal) {
  KvSession<> session;
  // 10001: one CHAIR at 100.00, no tax, dated 03/01/96. Two chairs now, dated 03/20/96.
  session.Kv("IF10001{Enter}{Home}2{Up}{Up}{Up}{Up}{Home}032096{F2}{Snap}x{F10}");
  EXPECT_TRUE(Shows(session.LastSnap(), "INVOICE #10001 SAVED"));
  const auto invoices = kv_testing::InvoicesOnFile();
  ASSERT_EQ(invoices.at(2).InvNumber, 10001);  // in place
  EXPECT_EQ(invoices.at(2).InvDate, 19960320);
  EXPECT_EQ(invoices.at(2).InvTotal, 20000);
  const auto smith = kv_testing::CustomerNumbered(4);
  EXPECT_EQ(smith->CustTotalBusiness, 20000);
  EXPECT_EQ(smith->CustLastSale, 19960320);
  // The name key and the receivables key carry the new date: the check finds every key again.
  EXPECT_EQ(session.SettledProblems(), "");
  ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
  int32_t record = 0;
  const std::string key = store::InvoiceNameKey(invoices.at(2), 2);
  EXPECT_EQ(store::IndexFind(store::InvNameIndex, key, record), store::kIndexOk);
  EXPECT_EQ(store::IndexFind(store::AccRecIndex, key, record), store::kIndexOk);
  store::CloseDataFiles();
}

TEST(InvoiceFile, PaymentAndItsUndoing) {
  KvSession<> session;
  session.Kv("IP10001{Enter}{Home}010196{F2}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "DATE PAID: THE DATE IS BEFORE THE INVOICE DATE"));
  EXPECT_EQ(kv_testing::InvoiceNumbered(10001)->InvPaidDate, store::kNoDate);

  session.Kv("IP10001{Enter}{Enter}{F2}{Snap}x{F10}");
  EXPECT_TRUE(Shows(session.LastSnap(), "INVOICE #10001 PAID"));
  EXPECT_EQ(kv_testing::InvoiceNumbered(10001)->InvPaidDate, 19960315);
  EXPECT_EQ(session.SettledProblems(), "");  // no longer in ACCREC.NDX
  // A paid invoice is shown, not edited; the customer may now be erased.
  session.Kv("IF10001{Enter}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "INVOICE #10001 IS PAID: SHOWN, NOT EDITED"));

  session.Kv("IP10001{Enter}{Snap}Y{Snap}x{F10}");
  EXPECT_TRUE(Shows(session.host.snapshots.at(session.host.snapshots.size() - 2),
                    "INVOICE #10001 IS PAID - SET IT BACK TO UNPAID? (Y/N)"));
  EXPECT_TRUE(Shows(session.LastSnap(), "INVOICE #10001 IS UNPAID AGAIN"));
  EXPECT_EQ(kv_testing::InvoiceNumbered(10001)->InvPaidDate, store::kNoDate);
  EXPECT_EQ(kv_testing::CustomerNumbered(4)->CustTotalBusiness, 10000);  // payments leave totals alone
  EXPECT_EQ(session.SettledProblems(), "");                              // in ACCREC.NDX again
}

TEST(InvoiceFile, EraseKeepsTheErasedInvoiceConventionAndTheNextInvoiceTakesTheRecord) {
  KvSession<> session;
  session.Kv("ID10001{Enter}N{F10}");
  EXPECT_TRUE(kv_testing::InvoiceNumbered(10001));
  session.Kv("ID10001{Enter}Y{Snap}x{F10}");
  EXPECT_TRUE(Shows(session.LastSnap(), "INVOICE #10001 ERASED"));
  const store::InvoiceRecord erased = kv_testing::InvoicesOnFile().at(2);
  EXPECT_TRUE(store::IsErasedName(erased.InvCustName));
  EXPECT_EQ(erased.InvCustNumber, -1);
  EXPECT_EQ(erased.InvDate, store::kNoDate);
  EXPECT_EQ(erased.InvTotal, 0);
  EXPECT_EQ(erased.InvNumber, 0);
  EXPECT_EQ(kv_testing::CustomerNumbered(4)->CustTotalBusiness, 0);
  EXPECT_EQ(session.SettledProblems(), "");
  ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
  int32_t record = 0;
  EXPECT_EQ(store::IndexFind(store::InvNameIndex, store::ErasedInvoiceNameKey(2), record), store::kIndexOk);
  EXPECT_EQ(record, 2);
  EXPECT_EQ(store::IndexFind(store::InvNumbIndex, store::NumberKeyOf(2), record), store::kIndexOk);
  EXPECT_EQ(store::IndexFind(store::InvNumbIndex, store::NumberKeyOf(10001), record), store::kKeyNotFound);
  store::CloseDataFiles();
  // Its number is free again: the next invoice of a new run (the first free number above 10000)
  // takes it, in the erased record whose key sorts first, record 2.
  session.Kv("IN5{Enter}1{Enter}X{Enter}1{Enter}1{F2}xN{F10}");
  EXPECT_EQ(kv_testing::InvoicesOnFile().at(2).InvNumber, 10001);
  EXPECT_EQ(session.SettledProblems(), "");
}

}  // namespace

// The customer file: the card's keys and refusals, the new number, finding by name and number,
// the edit that moves the name key, and the erase.
#include <gtest/gtest.h>

#include "tests/invoicing/kv_fixture.h"

namespace {

using kv_testing::KvSession;
using testing_support::Shows;

// Keys typed on a new card (after "C", "A"), and what comes of F2: the refusal shown, or the
// customer saved as number 6 (the first number above 3 that is not on file).
struct CardCase {
  const char* keys;
  const char* refusal;  // nullptr: saved
  const char* lastName = "";
  const char* firstName = "";
  int16_t area1 = 0;
  int32_t phone1 = 0;
};

TEST(CustomerCard, KeysAndRefusals) {
  const CardCase kCases[] = {
      {"zztest{Enter}ann", nullptr, "ZZTEST", "ANN"},
      {"ZZ{Down}first{Up}{End}TOP", nullptr, "ZZTOP", "FIRST"},
      {"", "LAST NAME: A CUSTOMER NEEDS A LAST NAME"},
      {"erased|record", "LAST NAME: THIS NAME IS KEPT FOR THE FILE'S OWN RECORDS"},
      {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}012{Enter}555-1234", nullptr, "A", "", -12, 5551234},
      {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}512{Enter}5551234", nullptr, "A", "", 512, 5551234},
      {"A{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}555-12",
       "TELEPHONE 1: TYPE THE NUMBER AS NNN-NNNN"},
      {"A{Up}{Up}{Up}123-456", "TELEPHONE 2: TYPE THE NUMBER AS NNN-NNNN"},
  };
  for (const CardCase& c : kCases) {
    KvSession<> session;
    session.Kv(std::string("CA") + c.keys + "{F2}{Snap}");
    const std::string screen = session.LastSnap();
    const std::optional<store::CustomerRecord> saved = kv_testing::CustomerNumbered(6);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Shows(screen, c.refusal)) << c.keys << "\n" << screen;
      EXPECT_FALSE(saved) << c.keys;
      continue;
    }
    EXPECT_TRUE(Shows(screen, "CUSTOMER #6 SAVED")) << c.keys << "\n" << screen;
    ASSERT_TRUE(saved) << c.keys;
    EXPECT_EQ(common::RightTrim(saved->CustLastName), c.lastName) << c.keys;
    EXPECT_EQ(common::RightTrim(saved->CustFirstName), c.firstName) << c.keys;
    EXPECT_EQ(saved->CustArea1, c.area1) << c.keys;
    EXPECT_EQ(saved->CustPhone1, c.phone1) << c.keys;
    EXPECT_EQ(saved->CustLastSale, store::kNoDate) << c.keys;
    EXPECT_EQ(session.SettledProblems(), "") << c.keys;
  }
}

TEST(CustomerCard, LeavingAfterTypingAsksFirst) {
  KvSession<> session;
  session.Kv("CAnew{F1}{Snap}N{F1}Y{Snap}{F10}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "ABANDON CHANGES? (Y/N)"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "C U S T O M E R   F I L E"));
  EXPECT_EQ(kv_testing::CustomersOnFile().size(), 5u);
  EXPECT_FALSE(session.host.scriptRanOut);
}

TEST(CustomerFile, NewCustomerTakesOverTheErasedRecordAndTheFirstFreeNumber) {
  KvSession<> session;
  session.Kv("CAnew{F2}x{F10}");
  const auto customers = kv_testing::CustomersOnFile();
  ASSERT_EQ(customers.size(), 5u);  // the file did not grow
  EXPECT_EQ(customers.at(5).CustNumber, 6);
  EXPECT_EQ(common::RightTrim(customers.at(5).CustLastName), "NEW");
  // The next one: 6 is taken now, 7 too, so 8; it is appended.
  session.Kv("CAnext{F2}x{F10}");
  EXPECT_EQ(kv_testing::CustomersOnFile().at(6).CustNumber, 8);
  EXPECT_EQ(session.SettledProblems(), "");
}

TEST(CustomerFile, FindByNamePagesThroughTheCardsAndEditKeepsTotalsAndMovesTheNameKey) {
  KvSession<> session;
  // From "J": JONES, then (N) SMITH, taken (Y); the last name becomes BROWN.
  session.Kv("CFj{Enter}{Snap}NY{Snap}{Home}{CtrlEnd}brown{F2}x{F10}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "JONES"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "SMITH"));
  const std::optional<store::CustomerRecord> smith = kv_testing::CustomerNumbered(4);
  ASSERT_TRUE(smith);
  EXPECT_EQ(common::RightTrim(smith->CustLastName), "BROWN");
  EXPECT_EQ(smith->CustTotalBusiness, 10000);
  EXPECT_EQ(smith->CustLastSale, 19960301);
  EXPECT_EQ(session.SettledProblems(), "");
  // Found again under the new name, by its start.
  session.Kv("CFbr{Enter}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "BROWN"));
}

TEST(CustomerCard, ShowsNamesFiledInMixedCaseInUpperCase) {
  KvSession<> session;
  store_testing::WriteCustomers(session.dir, {store_testing::Customer(4, "Smith", "Barbara")});
  session.Kv("CF4{Enter}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "Last Name / Company....: SMITH")) << session.LastSnap();
  EXPECT_TRUE(Shows(session.LastSnap(), "First Name.............: BARBARA"));
}

TEST(CustomerCard, TheKeyLineOffersF2OnlyWhereTheCardIsEdited) {
  KvSession<> session;
  session.Kv("CA{Snap}{F1}Fj{Enter}{Snap}");  // a new card; then JONES shown with its question
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  const auto keyLine = [](const std::string& screen) { return screen.substr(screen.rfind('\n')); };
  EXPECT_TRUE(Shows(keyLine(session.host.snapshots[0]), "F2 = Save"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "THIS CUSTOMER? (PgDn = Next)"));
  EXPECT_FALSE(Shows(keyLine(session.host.snapshots[1]), "F2 = Save")) << session.host.snapshots[1];
}

TEST(CustomerFile, FindByNumberAndNumbersNotOnFile) {
  KvSession<> session;
  session.Kv("CF7{Enter}{Snap}{F1}F6{Enter}{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "ADAMS"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "CUSTOMER #6 IS NOT ON FILE"));
}

TEST(CustomerFile, EraseIsRefusedWhileUnpaidInvoicesAreOnFile) {
  KvSession<> session;
  session.Kv("CD4{Enter}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "UNPAID INVOICES OF THIS CUSTOMER ARE ON FILE - NOT ERASED"));
  EXPECT_TRUE(kv_testing::CustomerNumbered(4));
}

TEST(CustomerFile, EraseAfterYesKeepsTheRecordsPlaceWithoutKeys) {
  KvSession<> session;
  // JONES has only a paid invoice. N keeps it; Y erases it.
  session.Kv("CD5{Enter}N");
  EXPECT_TRUE(kv_testing::CustomerNumbered(5));
  session.Kv("CD5{Enter}Y{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "CUSTOMER #5 ERASED"));
  const auto customers = kv_testing::CustomersOnFile();
  EXPECT_EQ(customers.size(), 5u);
  EXPECT_TRUE(store::IsErasedName(customers.at(3).CustLastName));
  EXPECT_EQ(session.SettledProblems(), "");
  // Its number is free again for the search, but not found.
  session.Kv("CF5{Enter}{Snap}");
  EXPECT_TRUE(Shows(session.LastSnap(), "CUSTOMER #5 IS NOT ON FILE"));
}

}  // namespace

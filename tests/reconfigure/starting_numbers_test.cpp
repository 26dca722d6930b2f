// The starting numbers and invoice copies.
#include <gtest/gtest.h>

#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::kClear;
using reconfigure_test::ErrorBeeps;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Saved;
using reconfigure_test::Session;

namespace setting = common::setting;

// Selection 8 has three fields in a row: customer number, invoice number and copies. One test
// reads the untouched screen, the other types into the fields, leaves with F10 and reads the three
// entries from KV.CNF together with the beeps.
TEST(StartingNumbers, TheScreen) {
  Session session;
  RunReconfigure(session, "8{Enter}");
  const auto& host = session.host;
  EXPECT_EQ(host.Chars(3, 25, 29), "SET STARTING NUMBERS & COPIES");
  // The hyphens are unused cells: six for each number, but a single one for the copies.
  EXPECT_EQ(host.Chars(8, 16, 50), "Enter 'STARTING' Customer ID Number.....:   3-----");
  EXPECT_EQ(host.Chars(10, 16, 50), "Enter 'STARTING' Invoice Number.........:   10000-");
  EXPECT_EQ(host.Chars(12, 16, 45), "Print How Many Copies Of Each Invoice?..:   1");
  EXPECT_EQ(host.Chars(18, 22, 35), "(To Start With '1000', Enter '999')");
  EXPECT_EQ(host.Attr(18, 3), 23);
}

TEST(StartingNumbers, WhatEachFieldStores) {
  struct Case {
    std::string keys;  // after "8{Enter}"
    const char* customer;
    const char* invoice;
    const char* copies;
    int beeps;
  };
  // A customer number of 2 or an empty one is stored as 3, and 0 or no copies as 1. For "47" the
  // one-cell field keeps the 4 and beeps at the 7; the letters of "abc12" beep one by one and
  // leave 12. Esc moves on like Enter, and Up on the first field stays there without a beep.
  const Case kCases[] = {
      {kClear + "999{Enter}" + kClear + "1000{F10}", "999", "1000", "1", 0},
      {kClear + "2{Enter}{Enter}{F10}", "3", "10000", "1", 0},
      {kClear + "{Enter}{F1}{F10}", "3", "10000", "1", 0},
      {"{Enter}" + kClear + "999{F10}", "3", "999", "1", 0},
      {"{Enter}{Enter}" + kClear + "0{Enter}{F10}", "3", "10000", "1", 0},
      {"{Enter}{Enter}" + kClear + "47{Enter}{F10}", "3", "10000", "4", 1},
      {"{Enter}{Enter}" + kClear + "{Enter}{F10}", "3", "10000", "1", 0},
      {"{Enter}{Enter}{Up}{Up}" + kClear + "500{F10}", "500", "10000", "1", 0},
      {"{Up}" + kClear + "77{F10}", "77", "10000", "1", 0},
      {"{Esc}{Esc}" + kClear + "5{Esc}{F10}", "3", "10000", "5", 0},
      {kClear + "abc12{F10}", "12", "10000", "1", 3},
  };
  for (const Case& c : kCases) {
    Session session;
    RunReconfigure(session, "8{Enter}" + c.keys);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << c.keys;
    // The three entries are compared in each case, so a key that changes a neighbouring field is
    // noticed too.
    EXPECT_EQ(Saved(session.dir, setting::StartingCustomerNumber), c.customer) << c.keys;
    EXPECT_EQ(Saved(session.dir, setting::StartingInvoiceNumber), c.invoice) << c.keys;
    EXPECT_EQ(Saved(session.dir, setting::InvoiceCopies), c.copies) << c.keys;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.keys;
  }
}

}  // namespace

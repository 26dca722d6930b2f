// Power cuts during the invoice save and during a re-bill run through the reports program: a cut
// before every recorded disk call, with unflushed writes lost and, in a second mode, unflushed
// sectors kept or lost at random. The next start of the program settles the directory; then the
// data files are sound, every invoice the user was told was saved is there, and every invoice on
// file is there whole (its customer's total raised by it, and by nothing else).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "common/settings.h"
#include "reports/billing/invoice_save.h"
#include "reports/control/data_files.h"
#include "reports/control/report_state.h"
#include "reports/report_main.h"
#include "store/directory/data_check.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "tests/reports/billing_fixture.h"
#include "tests/reports/control_fixture.h"
#include "tests/store/record_fixture.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"

namespace {

using testing_support::CutMode;
using testing_support::PowerCutPlatform;

// The power-cut disk, which also counts the re-bill confirmations drawn before the cut.
class CutDisk : public PowerCutPlatform {
 public:
  using PowerCutPlatform::PowerCutPlatform;
  int confirmedBeforeCut = 0;
  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    const bool shown = Line(20).find("RE-BILLED: This New Invoice Has Been Created:") != std::string::npos;
    if (shown && !shownLast_ && !Cut()) ++confirmedBeforeCut;
    shownLast_ = shown;
    return PowerCutPlatform::WaitKey(maxTicks);
  }

 private:
  bool shownLast_ = false;
};

using CutSession = testing_support::BasicSession<CutDisk>;

void WriteFixture(CutSession& session) {
  session.dir.Write("SCREENS.OVL", control_test::ScreenFileBytes());
  store_testing::WriteInvoices(session.dir, billing_test::FixtureInvoices());
  store_testing::WriteCustomers(session.dir, billing_test::FixtureCustomers());
  session.Run([] {
    common::SettingsTable settings;
    common::SetReportDefaultSettings(settings);
    settings[13] = "100";  // the starting invoice number
    common::SaveSettings(settings);
  });
  // A first start builds the indexes.
  session.Run([] {
    control_test::StartUp();
    control::CloseDataFiles();
  });
}

struct OnFile {
  int newInvoices = 0;         // invoices beyond the fixture's four
  int64_t newTotal = 0;        // their totals
  int64_t businessGrowth = 0;  // what the customers' totals grew by
};

OnFile WhatIsOnFile() {
  OnFile found;
  store::ForEachInvoiceRecord(store::kInvoiceFile, [&](int32_t record, const store::InvoiceRecord& invoice) {
    if (record <= 5) return;
    ++found.newInvoices;
    if (invoice.InvCustNumber == 27 || invoice.InvCustNumber == 31) found.newTotal += invoice.InvTotal;
  });
  int64_t business = 0;
  store::ForEachCustomerRecord(store::kCustomerFile, [&](int32_t, const store::CustomerRecord& customer) {
    if (customer.CustNumber == 27 || customer.CustNumber == 31) business += customer.CustTotalBusiness;
  });
  found.businessGrowth = business - (50000 + 4000);
  return found;
}

// Runs the writer on a fresh fixture with the cut before call cut (past the last call: after the
// writer's end), starts the program again on what survived, and checks. Returns the writer's
// recorded calls.
int CutOnce(int cut, CutMode mode, const std::function<int(CutSession&)>& writer) {
  CutSession session;
  WriteFixture(session);
  session.host.StartRecording();
  session.host.CutBefore(cut, mode);
  const int confirmed = writer(session);
  if (cut == 0) {
    EXPECT_EQ(confirmed, 2) << "both invoices are confirmed without a cut";
  }
  const int calls = session.host.calls;
  const std::string at = session.host.CutCall();
  session.host.PowerOn();
  session.host.cutAt = 0;
  SCOPED_TRACE("cut before call " + std::to_string(cut) + " (" + at + ")" +
               (mode == CutMode::kTornSectors ? ", torn" : ""));
  session.Run([] {
    control_test::StartUp();
    control::CloseDataFiles();
  });
  EXPECT_FALSE(session.dir.Exists("INVOICE.SVJ"));
  const std::vector<std::string> problems = billing_test::CheckProblems();
  EXPECT_TRUE(problems.empty()) << problems.front();
  const OnFile found = WhatIsOnFile();
  EXPECT_GE(found.newInvoices, confirmed) << "a confirmed invoice is lost";
  EXPECT_EQ(found.businessGrowth, found.newTotal) << "an invoice without its customer's total, or the other way";
  return calls;
}

int CutEverywhere(const char* what, const std::function<int(CutSession&)>& writer) {
  int cuts = 0;
  int calls = 0;
  for (CutMode mode : testing_support::kCutModes) {
    calls = CutOnce(0, mode, writer);
    for (int cut = 1; cut <= calls + 1 && !testing::Test::HasFailure(); ++cut, ++cuts) CutOnce(cut, mode, writer);
  }
  std::printf("power cuts, %s: %d cut points (%d recorded calls, two modes)\n", what, cuts, calls);
  testing::Test::RecordProperty("cut points", cuts);
  return cuts;
}

TEST(PowerCutBilling, InvoiceSaves) {
  // Two saves in one run of the program, each confirmed when SaveInvoice returns.
  EXPECT_GT(CutEverywhere("invoice save",
                          [](CutSession& session) {
                            int confirmed = 0;
                            session.Run([&] {
                              control_test::StartUp();
                              for (int32_t number : {500, 501}) {
                                control::ReportMode = "INVNEW";
                                billing_test::FillNewInvoice(number, "03/15/96", "", "125.00");
                                if (billing::SaveInvoice() && !session.host.Cut()) ++confirmed;
                              }
                              control::CloseDataFiles();
                            });
                            return confirmed;
                          }),
            0);
}

TEST(PowerCutBilling, RebillThroughTheProgram) {
  // The re-bill of the first two invoices offered, as a user keys it; each is confirmed when
  // "RE-BILLED" is drawn.
  EXPECT_GT(CutEverywhere("re-bill",
                          [](CutSession& session) {
                            session.dir.Write("RUNWHAT.DAT", "REBILL\r\n12\r\nMM/DD/YY\r\n");
                            session.host.confirmedBeforeCut = 0;
                            session.host.Type("020196031496Yx{Down}Yx{F10}N");
                            session.Run(control::ReportMain);
                            return session.host.confirmedBeforeCut;
                          }),
            0);
}

}  // namespace

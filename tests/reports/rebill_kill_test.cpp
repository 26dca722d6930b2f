// Re-billing killed (SIGKILL) at random moments, again and again on one data directory: each time
// the next start of the reports program undoes a save that was cut short, kvdata check finds the
// files sound, every invoice the program confirmed on its screen is on file, and the customers'
// totals hold exactly the invoices that are.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "platform/test_platform.h"
#include "reports/report_main.h"
#include "store/records/record_scan.h"
#include "tests/reports/billing_fixture.h"
#include "tests/support/kill_loop.h"
#include "tests/support/session.h"
#include "tools/kvdata/kvdata.h"

namespace {

constexpr int kKills = 210;
constexpr const char* kConfirmation = "RE-BILLED: This New Invoice Has Been Created:";

// The reports program on a real directory that tells, through a pipe, the number of every invoice
// whose confirmation it shows.
class ReportingPlatform : public platform::TestPlatform {
 public:
  ReportingPlatform(platform::TestOptions options, int out) : TestPlatform(std::move(options)), out_(out) {}
  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    if (Line(20).find(kConfirmation) != std::string::npos) {
      int32_t number = static_cast<int32_t>(common::Value(Chars(4, 14, 8)));
      if (write(out_, &number, sizeof number) != sizeof number) _exit(4);
    }
    return TestPlatform::WaitKey(maxTicks);
  }

 private:
  int out_;
};

using testing_support::OptionsFor;

// The reports program started with "REBILL".
void RunRebill(platform::TestPlatform& host) {
  common::RunProgram(host, [] {
    const std::string handOff = "REBILL\r\n12\r\nMM/DD/YY\r\n";
    common::WriteFileBytes("RUNWHAT.DAT", std::span(reinterpret_cast<const uint8_t*>(handOff.data()), handOff.size()));
    control::ReportMain();
  });
}

// Re-bills the four invoices of the fixture's range over and over.
[[noreturn]] void RunChild(const std::string& directory, int out) {
  ReportingPlatform host(OptionsFor(directory), out);
  std::string keys;
  for (int i = 0; i < 4000; ++i) keys += "020196031496YxYxYxYxx{Wait 5}";
  host.Type(keys);
  RunRebill(host);
  _exit(0);
}

// One start of the reports program: it opens the data files and waits at the date range, where
// the script ends.
void StartOnce(const std::string& directory) {
  platform::TestPlatform host(OptionsFor(directory));
  RunRebill(host);
}

int KvdataCheck(const std::string& directory, std::string& out) {
  kvdata::Host host;
  host.lockDirectory = [](const std::string&, std::string&) { return true; };
  std::ostringstream text, err;
  int status = kvdata::RunKvdata({"check", directory}, text, err, host);
  out = text.str() + err.str();
  return status;
}

TEST(RebillKill, EveryConfirmedInvoiceIsWholeAfterAKillAtAnyMoment) {
  billing_test::Session session;
  billing_test::WriteFixture(session);
  billing_test::WriteStartingInvoiceNumber(session, "100");
  const std::string directory = session.dir.path();
  StartOnce(directory);  // the index files

  std::mt19937 random(20261231);
  std::set<int32_t> confirmed;
  int kills = 0;
  int undone = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::KilledChild child([&](int report) { RunChild(directory, report); });
    ASSERT_TRUE(child.Started());
    const int status = child.KillAfter(std::chrono::microseconds(2000 + random() % 60000));
    kills += WIFSIGNALED(status);
    for (int32_t number : child.Reports<int32_t>()) confirmed.insert(number);

    undone += session.dir.Exists("INVOICE.SVJ");
    StartOnce(directory);
    std::string out;
    ASSERT_EQ(KvdataCheck(directory, out), 0) << out;

    // Every confirmed invoice is on file; each customer's total is the fixture's plus exactly the
    // re-billed invoices on file.
    platform::BatchPlatform batch(directory);
    platform::ProgramScope scope(batch);
    std::set<int32_t> onFile;
    std::map<int32_t, int64_t> rebilled;
    store::ForEachInvoiceRecord("INVOICE.REC", [&](int32_t, const store::InvoiceRecord& invoice) {
      if (invoice.InvDate != 19960315) return;
      onFile.insert(invoice.InvNumber);
      rebilled[invoice.InvCustNumber] += invoice.InvTotal;
    });
    for (int32_t n : confirmed) ASSERT_TRUE(onFile.count(n)) << "confirmed invoice " << n << " is missing";
    EXPECT_LE(onFile.size(), confirmed.size() + 1) << "at most the save the kill cut short completed unconfirmed";
    std::map<int32_t, int64_t> business;
    store::ForEachCustomerRecord("CUSTOMER.REC", [&](int32_t, const store::CustomerRecord& customer) {
      business[customer.CustNumber] = customer.CustTotalBusiness;
    });
    EXPECT_EQ(business[27], 50000 + rebilled[27]);
    EXPECT_EQ(business[31], 4000 + rebilled[31]);
    confirmed = onFile;  // an unconfirmed save that completed is on file from now on
  }
  EXPECT_GE(kills, 200);
  EXPECT_GT(undone, 0) << "some kill cut a save short";
  RecordProperty("saves", std::to_string(confirmed.size()));
  RecordProperty("undone", std::to_string(undone));
}

}  // namespace

// kv killed (SIGKILL) at random moments while it adds, edits and erases customers and saves,
// corrects, pays, un-pays and erases invoices, again and again on one data directory: each time
// the next start finishes or undoes the change that was cut short, kvdata check finds the files
// sound, every change a notice confirmed is there, and customer 4's total business is exactly the
// total of its invoices on file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "common/console.h"
#include "common/program_state.h"
#include "invoicing/kv_main.h"
#include "platform/batch_platform.h"
#include "platform/test_platform.h"
#include "tests/invoicing/kv_fixture.h"
#include "tests/store/kvdata_fixture.h"
#include "tests/support/kill_loop.h"
#include "tests/support/session.h"

namespace {

constexpr int kKills = 220;

// kv on a real directory, given the keys of one round of changes whenever its keys run out, and
// telling through a pipe each notice it shows ("INVOICE #10005 SAVED").
class ChangingPlatform : public platform::TestPlatform {
 public:
  ChangingPlatform(platform::TestOptions options, int out) : TestPlatform(std::move(options)), out_(out) {}

  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    // The text of row 20 inside its box.
    std::string notice = Line(20);
    for (size_t frame; (frame = notice.find("\u2551")) != std::string::npos;) notice.erase(frame, 3);
    notice = common::Trim(notice);
    // An erase asked for: the number on the form above the question.
    if (notice == "ERASE (VOID) THIS INVOICE? (Y/N):") notice = "ERASE ASKED #" + common::Trim(Chars(3, 14, 8));
    if (notice == "ERASE THIS CUSTOMER? (Y/N):") notice = "ERASE ASKED C" + common::Trim(Chars(4, 13, 8));
    if (notice != lastNotice_ &&
        (notice.starts_with("ERASE ASKED") || notice.ends_with("SAVED") || notice.ends_with("ERASED") ||
         notice.ends_with("PAID") || notice.ends_with("UNPAID AGAIN"))) {
      char line[80] = {};
      std::strncpy(line, notice.c_str(), sizeof line - 1);
      if (write(out_, line, sizeof line) != sizeof line) _exit(4);
      int32_t number = 0;
      if (notice.starts_with("INVOICE #") && notice.ends_with(" SAVED"))
        number = static_cast<int32_t>(common::Value(notice.substr(9)));
      if (number > 10004) lastSaved_ = number;
    }
    lastNotice_ = notice;
    if (ScriptEmpty()) Type(Round());
    return TestPlatform::WaitKey(maxTicks);
  }

 private:
  // One round: every kind of change once, from the main menu back to it.
  std::string Round() {
    ++round_;
    std::string keys = "CAK{F2}x{F1}";
    keys += "IN4{Enter}1{Enter}W{Enter}10{Enter}1{F2}xN{F1}";  // N: not printed
    keys += std::string("IF10001{Enter}{Home}{CtrlEnd}") + (round_ % 2 ? "3" : "2") + "{F2}x{F1}";
    keys += "IP10001{Enter}{Enter}{F2}x{F1}";
    keys += "IP10001{Enter}Yx{F1}";
    if (lastSaved_ != 0) keys += "ID" + std::to_string(lastSaved_) + "{Enter}Yx{F1}";
    keys += "CDk{Enter}YYx{F1}";
    return keys;
  }

  int out_;
  int round_ = 0;
  int32_t lastSaved_ = 0;
  std::string lastNotice_;
};

using testing_support::OptionsFor;

[[noreturn]] void RunChild(const std::string& directory, int out) {
  ChangingPlatform host(OptionsFor(directory), out);
  common::RunProgram(host, invoicing::KvMain);
  _exit(0);
}

// One start of kv, left at once: it settles what a kill left.
void StartOnce(const std::string& directory) {
  platform::TestPlatform host(OptionsFor(directory));
  host.Type("{F10}");
  common::RunProgram(host, invoicing::KvMain);
}

TEST(ChangeKill, EveryConfirmedChangeIsWholeAfterAKillAtAnyMoment) {
  testing_support::TempDir dir;
  kv_testing::WriteSmallFiles(dir);
  const std::string directory = dir.path();
  StartOnce(directory);  // the index files

  std::mt19937 random(20270104);
  // Confirmed by a notice; erases asked for (an erase may be done before its notice shows).
  std::set<int32_t> savedInvoices, confirmedErased, addedCustomers;
  std::set<int32_t> erasedInvoices, erasedCustomers;
  std::set<std::string> kinds;
  int kills = 0, settled = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::KilledChild child([&](int report) { RunChild(directory, report); });
    ASSERT_TRUE(child.Started());
    const int status = child.KillAfter(std::chrono::microseconds(3000 + random() % 80000));
    kills += WIFSIGNALED(status);
    for (const std::array<char, 80>& line : child.Reports<std::array<char, 80>>()) {
      const std::string notice(line.data());
      if (notice.starts_with("ERASE ASKED #"))
        erasedInvoices.insert(static_cast<int32_t>(common::Value(notice.substr(13))));
      if (notice.starts_with("ERASE ASKED C"))
        erasedCustomers.insert(static_cast<int32_t>(common::Value(notice.substr(13))));
      if (notice.starts_with("ERASE ASKED")) continue;
      const bool invoice = notice.starts_with("INVOICE #");
      const int32_t number = static_cast<int32_t>(common::Value(notice.substr(invoice ? 9 : 10)));
      if (invoice && notice.ends_with(" SAVED") && number > 10004) savedInvoices.insert(number);
      if (invoice && notice.ends_with(" ERASED")) confirmedErased.insert(number);
      if (!invoice && notice.ends_with(" SAVED")) addedCustomers.insert(number);
      kinds.insert(notice.substr(notice.rfind(' ') + 1) + (invoice ? " invoice" : " customer"));
    }

    settled += dir.Exists("INVOICE.SVJ");
    StartOnce(directory);
    const store_testing::ToolRun check = store_testing::Kvdata({"check", directory});
    ASSERT_EQ(check.status, 0) << check.out << check.err;

    platform::BatchPlatform batch(directory);
    platform::ProgramScope scope(batch);
    std::set<int32_t> invoicesOnFile, customersOnFile;
    int64_t invoicesOfFour = 0;
    store::ForEachInvoiceRecord("INVOICE.REC", [&](int32_t, const store::InvoiceRecord& invoice) {
      if (store::IsErasedName(invoice.InvCustName) || store::IsHeaderName(invoice.InvCustName)) return;
      invoicesOnFile.insert(invoice.InvNumber);
      if (invoice.InvCustNumber == 4) invoicesOfFour += invoice.InvTotal;
    });
    int64_t businessOfFour = 0;
    store::ForEachCustomerRecord("CUSTOMER.REC", [&](int32_t, const store::CustomerRecord& customer) {
      if (store::IsErasedName(customer.CustLastName) || store::IsHeaderName(customer.CustLastName)) return;
      customersOnFile.insert(customer.CustNumber);
      if (customer.CustNumber == 4) businessOfFour = customer.CustTotalBusiness;
    });
    EXPECT_EQ(businessOfFour, invoicesOfFour);
    // A confirmed invoice or customer is there unless its erase was asked for since; a confirmed
    // erase holds unless the number was given out again since.
    for (int32_t n : savedInvoices) {
      if (!erasedInvoices.count(n)) {
        ASSERT_TRUE(invoicesOnFile.count(n)) << "confirmed invoice " << n << " is missing";
      }
    }
    for (int32_t n : confirmedErased) {
      if (!savedInvoices.count(n)) {
        ASSERT_FALSE(invoicesOnFile.count(n)) << "erased invoice " << n << " is back";
      }
    }
    for (int32_t n : addedCustomers) {
      if (!erasedCustomers.count(n)) {
        ASSERT_TRUE(customersOnFile.count(n)) << "confirmed customer " << n << " is missing";
      }
    }
    // What is on file from now on is what the next rounds start from.
    savedInvoices.clear();
    erasedInvoices.clear();
    confirmedErased.clear();
    addedCustomers.clear();
    erasedCustomers.clear();
  }
  EXPECT_GE(kills, 200);
  EXPECT_GT(settled, 0) << "some kill cut a change short";
  EXPECT_GE(kinds.size(), 6u) << "the kills fell among the kinds of change";
  RecordProperty("settled", std::to_string(settled));
}

}  // namespace

// The scan of the invoice file for the fields the keys are made of gives, record for record, what
// the full scan gives for those fields: also for a file of many windows and one whose last record is
// cut short, read through the host's mapping or not, and the same error for a file that is not there.
#include <gtest/gtest.h>

#include <vector>

#include "store/directory/invoice_key_scan.h"
#include "store/records/record_scan.h"
#include "tests/store/failing_disk.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

struct KeyFields {
  int32_t record, number, customer, date, paid;
  std::string name;
  friend bool operator==(const KeyFields&, const KeyFields&) = default;
};

KeyFields FieldsOf(int32_t r, const store::InvoiceRecord& i) {
  return {r, i.InvNumber, i.InvCustNumber, i.InvDate, i.InvPaidDate, i.InvCustName};
}

TEST(InvoiceKeyScan, GivesTheFieldsTheFullScanGives) {
  for (auto [cut, mapped] : {std::pair{size_t{0}, true}, {size_t{300}, true}, {size_t{500}, true}, {size_t{300}, false}}) {
    SCOPED_TRACE("cut " + std::to_string(cut) + (mapped ? ", mapped" : ""));
    testing_support::Session session;
    session.host.options().mappedFiles = mapped;
    std::vector<store::InvoiceRecord> invoices;
    // More than two of the scan's windows.
    for (int i = 0; i < 12000; ++i) {
      invoices.push_back(i % 50 == 7 ? store_testing::ErasedInvoice()
                                     : store_testing::Invoice(1000 + i, 27 + i % 9, "NAME " + std::to_string(i),
                                                              19960101 + i % 28, i % 3 == 0 ? 19960401 : 19500101));
    }
    store_testing::WriteInvoices(session.dir, invoices);
    std::string bytes = session.dir.Read("INVOICE.REC");
    session.dir.Write("INVOICE.REC", bytes.substr(0, bytes.size() - cut));
    std::vector<KeyFields> full, keys;
    ASSERT_EQ(store::ForEachInvoiceRecord("INVOICE.REC", [&](int32_t r, const store::InvoiceRecord& i) {
                full.push_back(FieldsOf(r, i));
              }), 0);
    ASSERT_EQ(store::ForEachInvoiceKeyFields("INVOICE.REC", [&](int32_t r, const store::InvoiceRecord& i) {
                keys.push_back(FieldsOf(r, i));
              }), 0);
    EXPECT_EQ(keys, full);
  }
  testing_support::Session empty;
  EXPECT_EQ(store::ForEachInvoiceKeyFields("INVOICE.REC", [](int32_t, const store::InvoiceRecord&) {}),
            store::ForEachInvoiceRecord("INVOICE.REC", [](int32_t, const store::InvoiceRecord&) {}));
}

// A read or the close that fails is the scan's result; a failed read ends it at once.
TEST(InvoiceKeyScan, AFailingReadOrCloseIsTheScansResult) {
  using testing_support::FailingCall;
  using testing_support::FailingWritePlatform;
  for (FailingCall FailingWritePlatform::*call : {&FailingWritePlatform::reads, &FailingWritePlatform::closes}) {
    store_testing::FailingSession session;
    session.host.options().mappedFiles = false;
    store_testing::WriteInvoices(session.dir, {store_testing::Invoice(1001, 27, "SMITH", 19960301)});
    session.host.*call = {.failAt = 1, .error = platform::kDriveNotReady};
    int visited = 0;
    int error = store::ForEachInvoiceKeyFields("INVOICE.REC", [&](int32_t, const store::InvoiceRecord&) { ++visited; });
    EXPECT_EQ(error, platform::kDriveNotReady);
    EXPECT_EQ(visited, call == &FailingWritePlatform::reads ? 0 : 2);
  }
}

}  // namespace

// The numbers given to new customers and invoices: above the starting numbers of KV.CNF, never one
// on file, with holes, erased records and starting numbers left behind by the numbers on file.
#include "invoicing/number_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "invoicing/kv_settings.h"
#include "store/directory/data_setup.h"
#include "tests/invoicing/kv_fixture.h"

namespace {

using store_testing::Customer;
using store_testing::Invoice;

// The data files of the records given, with their indexes, open.
struct OpenFiles {
  testing_support::Session session;
  OpenFiles(const std::vector<store::CustomerRecord>& customers, const std::vector<store::InvoiceRecord>& invoices) {
    store_testing::WriteCustomers(session.dir, customers);
    store_testing::WriteInvoices(session.dir, invoices);
    store::ResetStoreState();
    EXPECT_TRUE(store::PrepareDataFiles().done);
    EXPECT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
    invoicing::ResetNumberChoice();
  }
  ~OpenFiles() { store::CloseDataFiles(); }
};

std::vector<store::InvoiceRecord> Numbered(std::initializer_list<int32_t> numbers) {
  std::vector<store::InvoiceRecord> invoices;
  for (int32_t number : numbers) invoices.push_back(Invoice(number, 4, "SMITH", 19960301));
  return invoices;
}

TEST(NumberChoice, CustomerNumbersFillTheFirstHoleAboveTheStart) {
  struct Case {
    int64_t start;
    int32_t expected;
  };
  // On file: 4, 5, 7; an erased customer (which keeps no key) that had 9.
  const Case kCases[] = {{3, 6}, {1, 2}, {5, 6}, {6, 8}, {8, 9}, {999998, 999999}};
  OpenFiles files(
      {Customer(4, "A"), Customer(5, "B"), Customer(7, "C"), Customer(9, std::string(store::kErasedMarker))}, {});
  for (const Case& c : kCases) {
    invoicing::Settings.startingCustomerNumber = c.start;
    EXPECT_EQ(invoicing::NextCustomerNumber(), c.expected) << c.start;
  }
  invoicing::Settings.startingCustomerNumber = 999999;
  EXPECT_EQ(invoicing::NextCustomerNumber(), std::nullopt);
}

TEST(NumberChoice, InvoiceNumbersRunOnAfterTheNumbersOnFile) {
  struct Case {
    std::vector<store::InvoiceRecord> invoices;
    int64_t start;
    int32_t expected;
    const char* what;
  };
  std::vector<store::InvoiceRecord> many;
  for (int32_t n = 10001; n <= 11000; ++n) many.push_back(Invoice(n, 4, "SMITH", 19960301));
  const Case kCases[] = {
      {Numbered({10001, 10002, 10003, 10004}), 10000, 10005, "the next after a run"},
      {Numbered({10001, 10002, 10003, 10004}), 10002, 10005, "a start inside the run"},
      {Numbered({10001, 10002, 10003, 10004}), 10004, 10005, "the start is the last given"},
      {Numbered({10001, 10002, 10004}), 10000, 10005, "a hole behind the run's end"},
      {Numbered({10002, 10003}), 10000, 10001, "a hole at the start is free"},
      {many, 10000, 11001, "a thousand on file, the start left behind"},
      {Numbered({10001}), 0, 1, "no start"},
  };
  for (const Case& c : kCases) {
    OpenFiles files({Customer(4, "SMITH")}, c.invoices);
    invoicing::Settings.startingInvoiceNumber = c.start;
    EXPECT_EQ(invoicing::NextInvoiceNumber(), c.expected) << c.what;
  }
}

TEST(NumberChoice, AnErasedRecordsNumberKeyIsNeverGivenOut) {
  // Record 4 is erased: its INVNUMB.NDX key is its record number, 4, which no invoice may take.
  OpenFiles files({Customer(4, "SMITH")},
                  {Invoice(2, 4, "SMITH", 19960301), Invoice(3, 4, "SMITH", 19960301), store_testing::ErasedInvoice()});
  invoicing::Settings.startingInvoiceNumber = 1;
  EXPECT_EQ(invoicing::NextInvoiceNumber(), 5);
}

TEST(NumberChoice, TheRunsLastNumberMovesTheNextOneOn) {
  OpenFiles files({Customer(4, "SMITH")}, Numbered({10001}));
  invoicing::Settings.startingInvoiceNumber = 10000;
  invoicing::InvoiceNumberGiven(10007);
  EXPECT_EQ(invoicing::NextInvoiceNumber(), 10008);
  invoicing::Settings.startingInvoiceNumber = INT32_MAX;
  EXPECT_EQ(invoicing::NextInvoiceNumber(), std::nullopt);
}

}  // namespace

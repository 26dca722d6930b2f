// The main program's tests: a small data directory, kv run on it with scripted keys, and what the
// files then hold.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "invoicing/kv_main.h"
#include "store/directory/data_check.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace kv_testing {

using store_testing::Customer;
using store_testing::Invoice;

// Customers 4 SMITH, JOHN and 5 JONES, a hole at 6, 7 ADAMS and an erased customer in record 5;
// invoices 10001 (SMITH, 100.00 unpaid), 10002 (JONES, paid), an erased invoice in record 4, and
// 10004 (ADAMS, unpaid). No KV.CNF: the starting numbers are 3 and 10000, the tax 5 % on
// categories 1 to 11.
inline void WriteSmallFiles(const testing_support::TempDir& dir) {
  store::CustomerRecord smith = Customer(4, "SMITH", "JOHN");
  smith.CustTotalBusiness = 10000;
  smith.CustLastSale = 19960301;
  store::CustomerRecord erased = Customer(9, std::string(store::kErasedMarker));
  store_testing::WriteCustomers(dir, {smith, Customer(5, "JONES"), Customer(7, "ADAMS"), erased});
  store::InvoiceRecord first = Invoice(10001, 4, "SMITH, JOHN", 19960301);
  first.InvItem[0] = {1, "CHAIR", 10000, 1, 10000};
  first.InvCatTotal[0] = 10000;
  first.InvSubtotal = 10000;
  first.InvTotal = 10000;
  store_testing::WriteInvoices(dir, {first, Invoice(10002, 5, "JONES", 19960302, 19960310),
                                     store_testing::ErasedInvoice(), Invoice(10004, 7, "ADAMS", 19960303)});
}

// The records of a record file by record number (the header record included).
inline std::map<int32_t, store::CustomerRecord> CustomersOnFile() {
  std::map<int32_t, store::CustomerRecord> records;
  store::ForEachCustomerRecord(store::kCustomerFile,
                               [&](int32_t n, const store::CustomerRecord& r) { records[n] = r; });
  return records;
}
inline std::map<int32_t, store::InvoiceRecord> InvoicesOnFile() {
  std::map<int32_t, store::InvoiceRecord> records;
  store::ForEachInvoiceRecord(store::kInvoiceFile, [&](int32_t n, const store::InvoiceRecord& r) { records[n] = r; });
  return records;
}
// The live invoice or customer of that number on file.
inline std::optional<store::InvoiceRecord> InvoiceNumbered(int32_t number) {
  for (const auto& [record, invoice] : InvoicesOnFile()) {
    if (invoice.InvNumber == number && !store::IsErasedName(invoice.InvCustName)) return invoice;
  }
  return std::nullopt;
}
inline std::optional<store::CustomerRecord> CustomerNumbered(int32_t number) {
  for (const auto& [record, customer] : CustomersOnFile()) {
    if (customer.CustNumber == number && !store::IsErasedName(customer.CustLastName)) return customer;
  }
  return std::nullopt;
}

// What kvdata check finds wrong, one problem a line; empty when the files are sound.
inline std::string CheckProblems() {
  const store::DataCheckResult result = store::CheckDataFiles();
  std::string problems;
  for (const std::string& problem : result.problems) problems += problem + "\n";
  return problems;
}

// The two record files as they are on disk.
struct RecordFiles {
  std::string customers, invoices;
  friend bool operator==(const RecordFiles&, const RecordFiles&) = default;
};
inline RecordFiles FilesOf(const testing_support::TempDir& dir) {
  return {dir.Read("CUSTOMER.REC"), dir.Read("INVOICE.REC")};
}

// After a change cut short and the next start: the record files exactly as before the change or
// as after it, and as after it when its notice had confirmed it.
inline void ExpectWholeOrAbsent(const RecordFiles& now, const RecordFiles& before, const RecordFiles& after,
                                bool confirmed, const std::string& where) {
  EXPECT_TRUE(now == before || now == after) << where;
  if (confirmed) {
    EXPECT_EQ(now, after) << where;
  }
}

// A session over the small data directory.
template <class Host = platform::TestPlatform>
struct KvSession : testing_support::BasicSession<Host> {
  KvSession() { WriteSmallFiles(this->dir); }
  // Runs kv with the keys; the run ends with them (leaving with F10, or at their end).
  int Kv(std::string_view keys) {
    this->host.Type(keys);
    return this->Run(invoicing::KvMain);
  }
  // What kvdata check finds wrong once kv has been started again and left: the start finishes or
  // undoes what a run that ended with its keys (as at a kill) left in the journal.
  std::string SettledProblems() {
    const size_t snapshots = this->host.snapshots.size();
    Kv("{F10}");
    this->host.snapshots.resize(snapshots);
    return CheckProblems();
  }
  // The screen text of the last snapshot.
  std::string LastSnap() const { return this->host.snapshots.empty() ? std::string() : this->host.snapshots.back(); }
};

}  // namespace kv_testing

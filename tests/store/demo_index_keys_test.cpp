// The demo's invoice index entries against a plain model of the rebuild: every record's keys made
// by PutKeysOfInvoice, sorted by key with the first record of each key kept, the number keys of
// erased records after all others. The customers' names are chosen so that their keys' fixed
// parts begin one another ("SMITH, JOHN" 10, 101 and 1010; "SMITH, JOHNATHAN"), the one the
// grouping of the keys has to get right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/directory/demo_index_keys.h"
#include "store/records/record_keys.h"

namespace {

struct Customer {
  const char* name;
  int32_t number;
};
const Customer kCustomers[] = {
    {"HEADER|RECORD", 0},        {"ERASED|RECORD", -1}, {"SMITH, JOHN", 101},    {"SMITH, JOHN", 1010},
    {"SMITH, JOHN", 10},         {"SMITH, JOHNATHAN", 5}, {"NORTHSIDE PROPERTY MGMT", 200},
    {"NORTHSIDE PROPERTY", 20},  {"O'BRIEN, MARY", 7},  {"Smith, john", 102},
};

struct Invoice {
  size_t customer;
  int32_t number;
  int32_t date;
  int32_t paid;
};

std::string Padded(const char* name) {
  std::string text(name);
  text.resize(store::kInvCustNameWidth, ' ');
  return text;
}

// Record 1 the header, then invoices of the customers at random, a few erased; some invoice
// numbers come twice, and some equal the record number of an erased record.
std::vector<Invoice> Invoices(size_t count) {
  std::mt19937 random(7);
  std::vector<Invoice> invoices{{0, 0, 19500101, 19500101}};
  for (size_t r = 2; r <= count; ++r) {
    size_t customer = 1 + random() % (std::size(kCustomers) - 1);
    auto number = static_cast<int32_t>(random() % 4 == 0 ? r : 10000 + r - random() % 3);
    int32_t date = 20240101 + static_cast<int32_t>(random() % 3) * 10000 + static_cast<int32_t>(random() % 12) * 100 +
                   static_cast<int32_t>(random() % 5);
    int32_t paid = random() % 3 == 0 ? store::kNoDate : date;
    if (customer == 1) {
      invoices.push_back({1, 0, store::kNoDate, store::kNoDate});
    } else {
      invoices.push_back({customer, number, date, paid});
    }
  }
  return invoices;
}

template <size_t N>
void Put(std::vector<uint8_t>& entries, const std::array<char, N>& key, int32_t record) {
  entries.insert(entries.end(), key.begin(), key.end());
  for (int b = 0; b < 4; ++b) entries.push_back(static_cast<uint8_t>(static_cast<uint32_t>(record) >> (8 * b)));
}

// Sorted by key, of equal keys the one that came first, and only that one.
std::vector<uint8_t> SortedFirstKept(const std::vector<uint8_t>& entries, size_t keyLength) {
  size_t size = keyLength + 4;
  std::vector<size_t> order(entries.size() / size);
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::memcmp(&entries[a * size], &entries[b * size], keyLength) < 0;
  });
  std::vector<uint8_t> sorted;
  for (size_t i : order) {
    const uint8_t* entry = &entries[i * size];
    if (!sorted.empty() && std::memcmp(&sorted[sorted.size() - size], entry, keyLength) == 0) continue;
    sorted.insert(sorted.end(), entry, entry + size);
  }
  return sorted;
}

template <typename Entry>
std::vector<uint8_t> Bytes(const std::vector<Entry>& entries) {
  std::span<const uint8_t> bytes = store::EntryBytes(entries);
  return {bytes.begin(), bytes.end()};
}

TEST(DemoIndexKeys, EntriesAreTheRebuildsKeysInOrderWithTheFirstOfEachKept) {
  struct Case {
    size_t records;
    size_t threads;
  };
  const Case kCases[] = {{1, 1}, {400, 1}, {400, 4}, {300000, 4}};
  for (const Case& c : kCases) {
    std::vector<Invoice> invoices = Invoices(c.records);
    store::DemoInvoiceKeys keys;
    for (const Customer& customer : kCustomers) keys.AddSource(Padded(customer.name), customer.number);
    std::vector<uint8_t> names, live, erased, receivable;
    for (size_t i = 0; i < invoices.size(); ++i) {
      const Invoice& invoice = invoices[i];
      auto record = static_cast<int32_t>(i + 1);
      keys.Add(static_cast<uint32_t>(invoice.customer), invoice.number, invoice.date, invoice.paid);
      store::InvoiceRecord fields;
      fields.InvCustName = Padded(kCustomers[invoice.customer].name);
      fields.InvCustNumber = kCustomers[invoice.customer].number;
      fields.InvNumber = invoice.number;
      fields.InvDate = invoice.date;
      fields.InvPaidDate = invoice.paid;
      store::InvoiceKeyBytes made;
      store::PutKeysOfInvoice(fields, record, made);
      Put(names, made.name, record);
      Put(made.erased ? erased : live, made.number, record);
      if (made.receivable) Put(receivable, made.name, record);
    }
    live.insert(live.end(), erased.begin(), erased.end());
    keys.MakeNumberEntries();
    keys.MakeNameEntries(c.threads);
    std::string row = std::to_string(c.records) + " records on " + std::to_string(c.threads) + " threads";
    EXPECT_EQ(Bytes(keys.names), SortedFirstKept(names, store::kNameKeyLength)) << row;
    EXPECT_EQ(Bytes(keys.numbers), SortedFirstKept(live, store::kNumberKeyLength)) << row;
    EXPECT_EQ(Bytes(keys.receivables), SortedFirstKept(receivable, store::kNameKeyLength)) << row;
  }
}

}  // namespace

// The keys of the demo data's five indexes, gathered while the demo records are made, so that the
// indexes are built without reading the new record files back. The keys are those a rebuild of the
// indexes makes (reindex.h): the name keys by the same functions from the fields the records hold,
// the number keys and the receivable invoices by the same rules; of a key that comes twice the
// first record's stays, and the number keys of erased invoices come after all others. The entries
// are those a rebuild gives IndexBuild, so the demo's indexes are byte for byte a rebuild's.
//
// The invoices' name keys are not sorted by comparing whole keys. Each begins with a part that its
// source alone gives (the customer's name and number as the invoice carries them, or the marker
// of the erased or the header record), then what differs from invoice to invoice (the date, the
// record number). The sources are put in the order of their parts and grouped so that every part
// of a group begins with the group's first part and no other group's does; the keys of two groups
// then compare as the groups do. So each key goes straight into its group's stretch of the entries
// and only the keys of one group are sorted among themselves. A key that does not begin with its
// source's part (none does today) sends the whole set through one plain sort instead.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/records/record_keys.h"

namespace store {

// Entries as IndexBuild takes them: each key, then its record number (4 bytes, little-endian).
struct NameEntry {
  std::array<uint8_t, kNameKeyLength + 4> bytes;
};
struct NumberEntry {
  std::array<uint8_t, kNumberKeyLength + 4> bytes;
};
template <typename Entry>
std::span<const uint8_t> EntryBytes(const std::vector<Entry>& entries) {
  return {reinterpret_cast<const uint8_t*>(entries.data()), entries.size() * sizeof(Entry)};
}

class DemoInvoiceKeys {
 public:
  // A source of invoice name keys: InvCustName as the record holds it, and InvCustNumber. Returns
  // the source's number for Add. All sources come before the first Add.
  uint32_t AddSource(std::string_view invCustName, int32_t invCustNumber);
  void Reserve(size_t records);
  // The keys of the next invoice record, record 1 (the header record) first, from the fields the
  // record holds; its InvCustName and InvCustNumber are its source's.
  void Add(uint32_t source, int32_t invNumber, int32_t invDate, int32_t invPaidDate);

  // Puts the entries of INVNUMB.NDX and ACCREC.NDX in key order, after the last Add; then those of
  // INVNAME.NDX, on that many threads side by side, letting go of what Add gathered.
  void MakeNumberEntries();
  void MakeNameEntries(size_t threads);
  std::vector<NameEntry> names;
  std::vector<NumberEntry> numbers;
  std::vector<NameEntry> receivables;

 private:
  struct Source {
    std::string name;    // InvCustName
    int32_t number;      // InvCustNumber
    std::string part;    // the bytes that every name key of the source begins with
    uint32_t group = 0;  // groups are numbered in key order
    bool erased = false;  // the erased records' source
  };
  // What an invoice's name key is made from again: its source and date (its record is its place).
  struct NameFields {
    uint32_t source;
    int32_t date;
  };

  void GroupSources();
  // The name entries of the given records (every record when none are given), in key order.
  std::vector<NameEntry> NameEntries(const std::vector<int32_t>* records, size_t threads);

  std::vector<Source> sources_;
  std::vector<NameFields> invoices_;       // record r at r - 1
  std::vector<int32_t> receivable_;        // the records with an ACCREC.NDX key
  std::vector<NumberEntry> liveNumbers_;   // in record order
  std::vector<NumberEntry> erasedNumbers_; // of the erased records: these come after all others
  uint32_t groups_ = 0;
};

// The entries of CUSTNAME.NDX and CUSTNUMB.NDX, gathered one customer record after another from
// record 1 (the header record) on.
class DemoCustomerKeys {
 public:
  void Reserve(size_t records);
  // The keys of the next record, made from the fields its record holds (none for an erased one).
  void Add(const CustomerRecord& record);
  // Puts the entries in key order, after the last Add.
  void MakeEntries();
  std::vector<NameEntry> names;
  std::vector<NumberEntry> numbers;

 private:
  int32_t record_ = 0;
};

// Puts number entries in key order, keeping the order in which they came among equal keys, and
// then of each key that came more than once only the first.
void SortNumberEntries(std::vector<NumberEntry>& entries);

}  // namespace store

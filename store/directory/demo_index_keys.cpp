#include "store/directory/demo_index_keys.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace store {
namespace {

constexpr size_t kKeyLength = kNameKeyLength;

void PutRecord(uint8_t* at, int32_t record) {
  auto value = static_cast<uint32_t>(record);
  for (size_t b = 0; b < 4; ++b) at[b] = static_cast<uint8_t>(value >> (8 * b));
}

uint32_t RecordOf(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

template <typename Entry, size_t N>
Entry MakeEntry(const std::array<char, N>& key, int32_t record) {
  Entry entry;
  std::memcpy(entry.bytes.data(), key.data(), N);
  PutRecord(entry.bytes.data() + N, record);
  return entry;
}

// Key order, and of equal keys the record that gave its key first.
bool NameBefore(const NameEntry& a, const NameEntry& b) {
  int order = std::memcmp(a.bytes.data(), b.bytes.data(), kKeyLength);
  if (order != 0) return order < 0;
  return RecordOf(a.bytes.data() + kKeyLength) < RecordOf(b.bytes.data() + kKeyLength);
}

// Of each key that stands more than once in a row only the first.
template <typename Entry>
void DropRepeatedKeys(std::vector<Entry>& entries, size_t keyLength) {
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (kept > 0 && std::memcmp(entries[kept - 1].bytes.data(), entries[i].bytes.data(), keyLength) == 0) continue;
    if (kept != i) entries[kept] = entries[i];
    ++kept;
  }
  entries.resize(kept);
}

size_t FirstDifference(const NameKeyBytes& a, const NameKeyBytes& b) {
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
}

}  // namespace

void SortNumberEntries(std::vector<NumberEntry>& entries) {
  // By the key bytes from the last to the first, each pass keeping the order of the one before.
  std::vector<NumberEntry> other(entries.size());
  for (size_t b = kNumberKeyLength; b-- > 0;) {
    std::array<size_t, 257> at{};
    for (const NumberEntry& entry : entries) ++at[entry.bytes[b] + size_t{1}];
    if (std::find(at.begin(), at.end(), entries.size()) != at.end()) continue;  // one byte value throughout
    std::partial_sum(at.begin(), at.end(), at.begin());
    for (const NumberEntry& entry : entries) other[at[entry.bytes[b]]++] = entry;
    entries.swap(other);
  }
  DropRepeatedKeys(entries, kNumberKeyLength);
}

uint32_t DemoInvoiceKeys::AddSource(std::string_view invCustName, int32_t invCustNumber) {
  Source source{std::string(invCustName), invCustNumber, {}, 0};
  // The part: the bytes before the first one that changes with the date or the record.
  MakeKeys(source, 19500101, 0x01010101);
  NameKeyBytes first = keys_.name;
  MakeKeys(source, 20491231, 0x01010101);
  size_t length = FirstDifference(first, keys_.name);
  MakeKeys(source, 19500101, 0x02020202);
  length = std::min(length, FirstDifference(first, keys_.name));
  source.part.assign(first.data(), length);
  sources_.push_back(std::move(source));
  return static_cast<uint32_t>(sources_.size() - 1);
}

void DemoInvoiceKeys::Reserve(size_t records) {
  invoices_.reserve(records);
  liveNumbers_.reserve(records);
}

void DemoInvoiceKeys::MakeKeys(const Source& source, int32_t date, int32_t record) {
  fields_.InvCustName = source.name;
  fields_.InvCustNumber = source.number;
  fields_.InvDate = date;
  PutKeysOfInvoice(fields_, record, keys_);
}

void DemoInvoiceKeys::Add(uint32_t source, int32_t invNumber, int32_t invDate, int32_t invPaidDate) {
  auto record = static_cast<int32_t>(invoices_.size() + 1);
  const Source& from = sources_[source];
  fields_.InvNumber = invNumber;
  fields_.InvPaidDate = invPaidDate;
  MakeKeys(from, invDate, record);
  if (std::memcmp(keys_.name.data(), from.part.data(), from.part.size()) != 0) partsHold_ = false;
  invoices_.push_back({source, invDate});
  (keys_.erased ? erasedNumbers_ : liveNumbers_).push_back(MakeEntry<NumberEntry>(keys_.number, record));
  if (keys_.receivable) receivable_.push_back(record);
}

void DemoInvoiceKeys::GroupSources() {
  std::vector<uint32_t> order(sources_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return sources_[a].part < sources_[b].part; });
  // In that order, a part that does not begin with the first part of the group before starts a new
  // group: it differs from every part of that group within the shorter of the two, and so does
  // every key of it.
  const std::string* leader = nullptr;
  for (uint32_t s : order) {
    if (leader == nullptr || !sources_[s].part.starts_with(*leader)) {
      leader = &sources_[s].part;
      ++groups_;
    }
    sources_[s].group = groups_ - 1;
  }
}

std::vector<NameEntry> DemoInvoiceKeys::NameEntries(const std::vector<int32_t>* records) {
  size_t count = records != nullptr ? records->size() : invoices_.size();
  auto recordAt = [&](size_t i) { return records != nullptr ? (*records)[i] : static_cast<int32_t>(i + 1); };
  auto fieldsOf = [&](int32_t record) { return invoices_[static_cast<size_t>(record - 1)]; };
  std::vector<NameEntry> entries(count);
  auto make = [&](size_t i, NameEntry& entry) {
    int32_t record = recordAt(i);
    NameFields fields = fieldsOf(record);
    MakeKeys(sources_[fields.source], fields.date, record);
    entry = MakeEntry<NameEntry>(keys_.name, record);
  };
  if (!partsHold_) {
    for (size_t i = 0; i < count; ++i) make(i, entries[i]);
    std::sort(entries.begin(), entries.end(), NameBefore);
  } else {
    // Each group's stretch of the entries, in group order; each key into its group's.
    std::vector<size_t> start(groups_ + size_t{1}, 0);
    for (size_t i = 0; i < count; ++i) ++start[sources_[fieldsOf(recordAt(i)).source].group + size_t{1}];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < count; ++i) make(i, entries[next[sources_[fieldsOf(recordAt(i)).source].group]++]);
    for (uint32_t g = 0; g < groups_; ++g) {
      auto first = entries.begin() + static_cast<std::ptrdiff_t>(start[g]);
      auto last = entries.begin() + static_cast<std::ptrdiff_t>(start[g + 1]);
      std::sort(first, last, NameBefore);
    }
  }
  DropRepeatedKeys(entries, kKeyLength);
  return entries;
}

void DemoInvoiceKeys::MakeEntries() {
  numbers = std::move(liveNumbers_);
  numbers.insert(numbers.end(), erasedNumbers_.begin(), erasedNumbers_.end());
  erasedNumbers_ = {};
  SortNumberEntries(numbers);
  GroupSources();
  receivables = NameEntries(&receivable_);
  receivable_ = {};
  names = NameEntries(nullptr);
  invoices_ = {};
}

void DemoCustomerKeys::Reserve(size_t records) {
  names.reserve(records);
  numbers.reserve(records);
}

void DemoCustomerKeys::Add(const CustomerRecord& record) {
  ++record_;
  if (IsErasedName(record.CustLastName)) return;
  NameKeyBytes name;
  NumberKeyBytes number;
  PutCustomerNameKey(record, name);
  PutNumberKey(record.CustNumber, number);
  names.push_back(MakeEntry<NameEntry>(name, record_));
  numbers.push_back(MakeEntry<NumberEntry>(number, record_));
}

void DemoCustomerKeys::MakeEntries() {
  std::sort(names.begin(), names.end(), NameBefore);
  DropRepeatedKeys(names, kKeyLength);
  SortNumberEntries(numbers);
}

}  // namespace store

#include "store/directory/demo_index_keys.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <numeric>
#include <thread>
#include <utility>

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

// One invoice's keys from the fields its record holds.
struct KeyMaker {
  InvoiceRecord fields;
  InvoiceKeyBytes keys;
  const NameKeyBytes& Name(std::string_view custName, int32_t custNumber, int32_t date, int32_t record) {
    fields.InvCustName = custName;
    fields.InvCustNumber = custNumber;
    fields.InvDate = date;
    PutKeysOfInvoice(fields, record, keys);
    return keys.name;
  }
};

// Runs work(0) to work(threads - 1) side by side, the first on this thread; what one of them throws
// is thrown here once all have ended.
template <typename Work>
void SideBySide(size_t threads, const Work& work) {
  std::vector<std::exception_ptr> thrown(threads);
  auto run = [&](size_t t) {
    try {
      work(t);
    } catch (...) {
      thrown[t] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> others;
    for (size_t t = 1; t < threads; ++t) others.emplace_back(run, t);
    run(0);
  }
  for (const std::exception_ptr& failure : thrown) {
    if (failure) std::rethrow_exception(failure);
  }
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
  Source source{std::string(invCustName), invCustNumber, {}, 0, false};
  // The part: the bytes before the first one that changes with the date or the record.
  KeyMaker maker;
  NameKeyBytes first = maker.Name(invCustName, invCustNumber, 19500101, 0x01010101);
  size_t length = FirstDifference(first, maker.Name(invCustName, invCustNumber, 20491231, 0x01010101));
  length = std::min(length, FirstDifference(first, maker.Name(invCustName, invCustNumber, 19500101, 0x02020202)));
  source.part.assign(first.data(), length);
  source.erased = maker.keys.erased;
  sources_.push_back(std::move(source));
  return static_cast<uint32_t>(sources_.size() - 1);
}

void DemoInvoiceKeys::Reserve(size_t records) {
  invoices_.reserve(records);
  liveNumbers_.reserve(records);
}

void DemoInvoiceKeys::Add(uint32_t source, int32_t invNumber, int32_t invDate, int32_t invPaidDate) {
  auto record = static_cast<int32_t>(invoices_.size() + 1);
  invoices_.push_back({source, invDate});
  // As PutKeysOfInvoice gives them: an erased record's number key is its record number, and it has
  // no ACCREC.NDX key; any other has its InvNumber, and its name key there while it is unpaid.
  NumberKeyBytes number;
  bool erased = sources_[source].erased;
  PutNumberKey(erased ? record : invNumber, number);
  (erased ? erasedNumbers_ : liveNumbers_).push_back(MakeEntry<NumberEntry>(number, record));
  if (!erased && invPaidDate == kNoDate) receivable_.push_back(record);
}

void DemoInvoiceKeys::GroupSources() {
  std::vector<uint32_t> order(sources_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return sources_[a].part < sources_[b].part; });
  // In that order, a part that does not begin with the first part of the group before starts a new
  // group: it differs from every part of that group within the shorter of the two, and so does
  // every key of it.
  const std::string* leader = nullptr;
  groups_ = 0;
  for (uint32_t s : order) {
    if (leader == nullptr || !sources_[s].part.starts_with(*leader)) {
      leader = &sources_[s].part;
      ++groups_;
    }
    sources_[s].group = groups_ - 1;
  }
}

std::vector<NameEntry> DemoInvoiceKeys::NameEntries(const std::vector<int32_t>* records, size_t threads) {
  size_t count = records != nullptr ? records->size() : invoices_.size();
  threads = std::max<size_t>(1, std::min(threads, count / 65536 + 1));
  auto recordAt = [&](size_t i) { return records != nullptr ? (*records)[i] : static_cast<int32_t>(i + 1); };
  auto sourceAt = [&](size_t i) -> const Source& {
    return sources_[invoices_[static_cast<size_t>(recordAt(i) - 1)].source];
  };
  // Thread t takes the records from first(t) to first(t + 1).
  auto first = [&](size_t t) { return count * t / threads; };
  // Each group's stretch of the entries, in group order, and within it each thread's share.
  std::vector<std::vector<size_t>> next(threads, std::vector<size_t>(groups_, 0));
  SideBySide(threads, [&](size_t t) {
    for (size_t i = first(t); i < first(t + 1); ++i) ++next[t][sourceAt(i).group];
  });
  std::vector<size_t> start(groups_ + size_t{1}, 0);
  size_t at = 0;
  for (uint32_t g = 0; g < groups_; ++g) {
    start[g] = at;
    for (size_t t = 0; t < threads; ++t) at += std::exchange(next[t][g], at);
  }
  start[groups_] = at;
  std::vector<NameEntry> entries(count);
  std::vector<char> partsHold(threads, 1);
  SideBySide(threads, [&](size_t t) {
    KeyMaker maker;
    for (size_t i = first(t); i < first(t + 1); ++i) {
      int32_t record = recordAt(i);
      const NameFields& fields = invoices_[static_cast<size_t>(record - 1)];
      const Source& source = sources_[fields.source];
      const NameKeyBytes& key = maker.Name(source.name, source.number, fields.date, record);
      if (std::memcmp(key.data(), source.part.data(), source.part.size()) != 0) partsHold[t] = 0;
      entries[next[t][source.group]++] = MakeEntry<NameEntry>(key, record);
    }
  });
  if (std::find(partsHold.begin(), partsHold.end(), 0) == partsHold.end()) {
    // The groups that begin in a thread's share of the entries are that thread's to sort.
    SideBySide(threads, [&](size_t t) {
      for (uint32_t g = 0; g < groups_; ++g) {
        if (start[g] < first(t) || start[g] >= first(t + 1)) continue;
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(start[g]),
                  entries.begin() + static_cast<std::ptrdiff_t>(start[g + 1]), NameBefore);
      }
    });
  } else {
    std::sort(entries.begin(), entries.end(), NameBefore);
  }
  DropRepeatedKeys(entries, kKeyLength);
  return entries;
}

void DemoInvoiceKeys::MakeNumberEntries() {
  numbers = std::move(liveNumbers_);
  numbers.insert(numbers.end(), erasedNumbers_.begin(), erasedNumbers_.end());
  erasedNumbers_ = {};
  SortNumberEntries(numbers);
  GroupSources();
  receivables = NameEntries(&receivable_, 1);
  receivable_ = {};
}

void DemoInvoiceKeys::MakeNameEntries(size_t threads) {
  names = NameEntries(nullptr, threads);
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

#include "store/directory/reindex.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/directory/invoice_key_scan.h"
#include "store/directory/sorted_entries.h"
#include "store/index/directory_flush.h"
#include "store/index/index_check.h"
#include "store/index/index_journal.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"

namespace store {
namespace {

// The keys of one new index sorted while the records give them, until it is filled from them:
// each entry is the key, when it came (counted over all five indexes, highest byte first, so that
// of equal keys the first to come sorts first) and its record number. This much memory holds them
// before they go to the scratch file in sorted runs.
constexpr size_t kSortMemory = size_t{64} << 20;

struct Target {
  const char* name;
  const char* temporary;  // the new file is built under this name
  int keyLength;
  bool wanted = false;
  IndexFile index;
  std::unique_ptr<SortedEntries> sorted;
};

// A note, with when its key came: the notes are given in that order whichever way the indexes
// are filled.
struct TimedNote {
  uint32_t turn;
  std::string text;
};

std::string DosError(const std::string& file, int error) {
  return "cannot read " + file + " (error " + std::to_string(error) + ")";
}

std::string NumberText(std::string_view key) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(key[static_cast<size_t>(i)]);
  return std::to_string(static_cast<int32_t>(value));
}

class Rebuild {
 public:
  Rebuild(const std::vector<std::string>& which, const RecordSources& from, const BuildOptions& how)
      : from_(from), how_(how) {
    for (Target& target : targets_) {
      target.wanted = which.empty() || std::find(which.begin(), which.end(), target.name) != which.end();
    }
  }

  RebuildResult Run() {
    for (Target& target : targets_) {
      if (!target.wanted) continue;
      // A NAME.NEW that is there is a build that never got renamed (the data directory's lock keeps
      // every other program out): the new build starts afresh, and keeps no journal.
      common::FileDelete(target.temporary);
      int code = IndexCreate(target.index, target.temporary, target.keyLength, kIndexOrder, kIndexPathDepth);
      if (code != kIndexOk) return Fail(std::string("cannot create ") + target.temporary + " (index result " +
                                        std::to_string(code) + ")");
      if (how_.method == BuildMethod::kSorted) {
        target.sorted = std::make_unique<SortedEntries>(static_cast<size_t>(target.keyLength) + 8, kSortMemory);
      }
    }
    bool customers = Wanted(0) || Wanted(1);
    bool invoices = Wanted(2) || Wanted(3) || Wanted(4);
    if (customers) total_ += RecordCountOfFile(from_.customers, kCustomerRecordSize);
    if (invoices) total_ += RecordCountOfFile(from_.invoices, kInvoiceRecordSize);
    if (customers) {
      int error = ForEachCustomerRecord(from_.customers, [&](int32_t number, const CustomerRecord& record) {
        AddCustomer(number, record);
        Done();
      });
      if (error != 0) return Fail(DosError(from_.customers, error));
    }
    if (invoices) {
      std::vector<int32_t> erased;
      int error = ForEachInvoiceKeyFields(from_.invoices, [&](int32_t number, const InvoiceRecord& record) {
        AddInvoice(number, record, erased);
        Done();
      });
      if (error != 0) return Fail(DosError(from_.invoices, error));
      // The erased records' number keys last: a live invoice whose number is an erased record's
      // number keeps its key, and that erased record simply has none.
      NumberKeyBytes key;
      for (int32_t number : erased) {
        PutNumberKey(number, key);
        Insert(3, View(key), number, false);
      }
    }
    if (how_.progress) how_.progress(kWhat, done_, total_);
    if (how_.method == BuildMethod::kSorted) FillSorted();
    std::stable_sort(notes_.begin(), notes_.end(), [](const TimedNote& a, const TimedNote& b) { return a.turn < b.turn; });
    for (TimedNote& note : notes_) result_.notes.push_back(std::move(note.text));
    if (!failure_.empty()) return Fail(failure_);
    for (Target& target : targets_) {
      if (!target.wanted) continue;
      if (IndexFlush(target.index) != 0 || IndexClose(target.index) != 0) {
        return Fail(std::string("cannot write ") + target.temporary);
      }
    }
    result_.done = true;
    return result_;
  }

  // Each whole new index takes the place of its old one. Each is consistent with the record files
  // on its own, so a program stopped between two of them leaves sound indexes.
  RebuildResult PutInPlace() {
    for (Target& target : targets_) {
      if (!target.wanted) continue;
      int error = PutIndexInPlace(target.name);
      if (error != platform::kOk) {
        return Fail(std::string("cannot put ") + target.temporary + " in the place of " + target.name + " (" +
                    common::DosErrorText(target.name, error) + ")");
      }
    }
    // The renames last only once the directory is on the disk: before the rebuild says it is done.
    if (int error = FlushDirectoryOf(kCustNameFile); error != platform::kOk) {
      result_.done = false;
      result_.failure = "cannot force the data directory to disk (" + common::DosErrorText(kCustNameFile, error) + ")";
    }
    return result_;
  }

 private:
  static constexpr const char* kWhat = "rebuilding the indexes";
  // Marks the turn of a key whose duplicate is not noted (the turns stay below it).
  static constexpr uint32_t kUnnoted = 0x80000000u;

  bool Wanted(int i) const { return targets_[static_cast<size_t>(i)].wanted; }

  void Done() {
    if (++done_ % kRecordsPerReport == 0 && how_.progress) how_.progress(kWhat, done_, total_);
  }

  // What a key is, for a note: "the name key SMITH...", "the customer number 27".
  static std::string Describe(int i, std::string_view key) {
    if (i == 1) return "the customer number " + NumberText(key);
    if (i == 3) return "the invoice number " + NumberText(key);
    return "the name key " + ShowKey(key);
  }

  void Note(int i, uint32_t turn, std::string_view key, int32_t record, int32_t existing) {
    notes_.push_back({turn, std::string(targets_[static_cast<size_t>(i)].name) + ": " + Describe(i, key) +
                                " of record " + std::to_string(record) + " is already the key of record " +
                                std::to_string(existing)});
  }

  // noted: a key that another record holds already is noted (not for an erased record's number).
  void Insert(int i, std::string_view key, int32_t record, bool noted = true) {
    Target& target = targets_[static_cast<size_t>(i)];
    uint32_t turn = turn_++;
    if (!noted) turn |= kUnnoted;
    if (!target.wanted || !failure_.empty()) return;
    if (how_.method == BuildMethod::kSorted) {
      auto length = static_cast<size_t>(target.keyLength);
      uint8_t entry[kNameKeyLength + 8];
      std::memcpy(entry, key.data(), length);
      PutOrderNumber(entry + length, turn);
      auto value = static_cast<uint32_t>(record);
      for (size_t b = 0; b < 4; ++b) entry[length + 4 + b] = static_cast<uint8_t>(value >> (8 * b));
      target.sorted->Add(entry);
      return;
    }
    int32_t existing = 0;
    int code = IndexInsert(target.index, key, record, &existing);
    if (code == kDuplicateKey) {
      if (noted) Note(i, turn, key, record, existing);
    } else if (code != kIndexOk) {
      Failed(i, code);
    }
  }

  // Each index from its keys in key order; of keys that came more than once, the first stays.
  void FillSorted() {
    for (int i = 0; i < 5 && failure_.empty(); ++i) {
      Target& target = targets_[static_cast<size_t>(i)];
      if (!target.wanted) continue;
      SortedEntries& sorted = *target.sorted;
      sorted.Finish();
      auto length = static_cast<size_t>(target.keyLength);
      std::vector<uint8_t> entries;
      entries.resize(sorted.size() * (length + 4));
      uint8_t* out = entries.data();
      uint8_t kept[kNameKeyLength];
      bool anyKept = false;
      int32_t keptRecord = 0;
      for (SortedEntries::Reader reader(sorted); reader.Current() != nullptr; reader.Advance()) {
        const uint8_t* entry = reader.Current();
        const uint8_t* at = entry + length;
        uint32_t turn = OrderNumber(at);
        auto record = static_cast<int32_t>(static_cast<uint32_t>(at[4]) | static_cast<uint32_t>(at[5]) << 8 |
                                           static_cast<uint32_t>(at[6]) << 16 | static_cast<uint32_t>(at[7]) << 24);
        if (anyKept && std::memcmp(kept, entry, length) == 0) {
          if ((turn & kUnnoted) == 0) {
            Note(i, turn, std::string_view(reinterpret_cast<const char*>(entry), length), record, keptRecord);
          }
          continue;
        }
        std::memcpy(kept, entry, length);
        anyKept = true;
        keptRecord = record;
        std::memcpy(out, entry, length);
        std::memcpy(out + length, at + 4, 4);
        out += length + 4;
      }
      entries.resize(static_cast<size_t>(out - entries.data()));
      if (sorted.failed()) {
        failure_ = std::string("cannot sort the keys of ") + target.temporary + " (no room for them)";
        return;
      }
      target.sorted.reset();
      int code = IndexBuild(target.index, entries);
      if (code != kIndexOk) Failed(i, code);
    }
  }

  void Failed(int i, int code) {
    if (failure_.empty()) {
      failure_ = std::string("cannot write ") + targets_[static_cast<size_t>(i)].temporary + " (index result " +
                 std::to_string(code) + ")";
    }
  }

  template <size_t N>
  static std::string_view View(const std::array<char, N>& key) {
    return std::string_view(key.data(), N);
  }

  void AddCustomer(int32_t number, const CustomerRecord& record) {
    if (IsErasedName(record.CustLastName)) return;
    NameKeyBytes name;
    NumberKeyBytes numberKey;
    PutCustomerNameKey(record, name);
    PutNumberKey(record.CustNumber, numberKey);
    Insert(0, View(name), number);
    Insert(1, View(numberKey), number);
  }

  void AddInvoice(int32_t number, const InvoiceRecord& record, std::vector<int32_t>& erased) {
    PutKeysOfInvoice(record, number, invoiceKeys_);
    Insert(2, View(invoiceKeys_.name), number);
    if (invoiceKeys_.erased) {
      erased.push_back(number);
      return;
    }
    Insert(3, View(invoiceKeys_.number), number);
    if (invoiceKeys_.receivable) Insert(4, View(invoiceKeys_.name), number);
  }

  RebuildResult Fail(const std::string& why) {
    for (Target& target : targets_) {
      if (!target.wanted) continue;
      IndexClose(target.index);
      common::FileDelete(target.temporary);
    }
    result_.done = false;
    result_.failure = why;
    return result_;
  }

  Target targets_[5] = {
      {kCustNameFile, "CUSTNAME.NEW", kNameKeyLength, false, {}, {}},
      {kCustNumbFile, "CUSTNUMB.NEW", kNumberKeyLength, false, {}, {}},
      {kInvNameFile, "INVNAME.NEW", kNameKeyLength, false, {}, {}},
      {kInvNumbFile, "INVNUMB.NEW", kNumberKeyLength, false, {}, {}},
      {kAccRecFile, "ACCREC.NEW", kNameKeyLength, false, {}, {}},
  };
  RecordSources from_;
  BuildOptions how_;
  RebuildResult result_;
  std::string failure_;
  std::vector<TimedNote> notes_;
  InvoiceKeyBytes invoiceKeys_;  // the keys of the invoice being read, made again for each
  uint32_t turn_ = 0;
  int64_t done_ = 0;
  int64_t total_ = 0;
};

}  // namespace

const std::vector<std::string>& IndexFileNames() {
  static const std::vector<std::string> names{kCustNameFile, kCustNumbFile, kInvNameFile, kInvNumbFile, kAccRecFile};
  return names;
}

std::vector<std::string> MissingIndexFiles() {
  std::vector<std::string> missing;
  for (const std::string& name : IndexFileNames()) {
    if (FileMissing(name)) missing.push_back(name);
  }
  return missing;
}

bool SameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string NewIndexFileName(std::string_view indexName) {
  std::string name(indexName);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".NEW";
}

int PutIndexInPlace(std::string_view indexName) {
  // The new file was made readable by this user only while it was written; it takes the rights of
  // the index it replaces, or when there is none those of any new file.
  if (FileMissing(indexName)) {
    int rights = platform::Current().GiveNewFileRights(NewIndexFileName(indexName), "");
    if (rights != platform::kOk) return rights;
  }
  int error = platform::Current().FileRename(NewIndexFileName(indexName), indexName);
  if (error != platform::kOk) return error;
  DropReplacedJournal(indexName);
  return platform::kOk;
}

void DropReplacedJournal(std::string_view indexName) {
  // The old index's undo journal belongs to the file just replaced: it can never be put back. A
  // journal of another file of that name before the dot is that file's.
  std::string journal = IndexJournalName(indexName);
  std::string owner = JournalIndexName(journal);
  if (owner.empty() || SameFileName(owner, indexName)) common::FileDelete(journal);
}

RebuildResult BuildNewIndexFiles(const std::vector<std::string>& which, const RecordSources& from,
                                 const BuildOptions& how) {
  return Rebuild(which, from, how).Run();
}

RebuildResult RebuildIndexFiles(const std::vector<std::string>& which, const RecordSources& from,
                                const BuildOptions& how) {
  Rebuild rebuild(which, from, how);
  RebuildResult result = rebuild.Run();
  return result.done ? rebuild.PutInPlace() : result;
}

}  // namespace store

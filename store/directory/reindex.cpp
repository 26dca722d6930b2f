#include "store/directory/reindex.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/index/index_check.h"
#include "store/index/index_journal.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"

namespace store {
namespace {

struct Target {
  const char* name;
  const char* temporary;  // the new file is built under this name
  int keyLength;
  bool wanted = false;
  IndexFile index;
};

std::string DosError(const std::string& file, int error) {
  return "cannot read " + file + " (error " + std::to_string(error) + ")";
}

std::string NumberText(const std::string& key) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(key[static_cast<size_t>(i)]);
  return std::to_string(static_cast<int32_t>(value));
}

class Rebuild {
 public:
  Rebuild(const std::vector<std::string>& which, const RecordSources& from) : from_(from) {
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
    }
    if (Wanted(0) || Wanted(1)) {
      int error = ForEachCustomerRecord(from_.customers, [&](int32_t number, const CustomerRecord& record) {
        AddCustomer(number, record);
      });
      if (error != 0) return Fail(DosError(from_.customers, error));
    }
    if (Wanted(2) || Wanted(3) || Wanted(4)) {
      std::vector<int32_t> erased;
      int error = ForEachInvoiceRecord(from_.invoices, [&](int32_t number, const InvoiceRecord& record) {
        AddInvoice(number, record, erased);
      });
      if (error != 0) return Fail(DosError(from_.invoices, error));
      // The erased records' number keys last: a live invoice whose number is an erased record's
      // number keeps its key, and that erased record simply has none.
      if (Wanted(3)) {
        for (int32_t number : erased) {
          int32_t existing = 0;
          int code = IndexInsert(targets_[3].index, NumberKeyOf(number), number, &existing);
          if (code != kIndexOk && code != kDuplicateKey) Failed(3, code);
        }
      }
    }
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
    return result_;
  }

 private:
  bool Wanted(int i) const { return targets_[static_cast<size_t>(i)].wanted; }

  void Insert(int i, const std::string& key, int32_t record, const std::string& what) {
    Target& target = targets_[static_cast<size_t>(i)];
    if (!target.wanted || !failure_.empty()) return;
    int32_t existing = 0;
    int code = IndexInsert(target.index, key, record, &existing);
    if (code == kDuplicateKey) {
      result_.notes.push_back(std::string(target.name) + ": " + what + " of record " + std::to_string(record) +
                              " is already the key of record " + std::to_string(existing));
    } else if (code != kIndexOk) {
      Failed(i, code);
    }
  }

  void Failed(int i, int code) {
    if (failure_.empty()) {
      failure_ = std::string("cannot write ") + targets_[static_cast<size_t>(i)].temporary + " (index result " +
                 std::to_string(code) + ")";
    }
  }

  void AddCustomer(int32_t number, const CustomerRecord& record) {
    CustomerKeys keys = KeysOfCustomer(record);
    if (!keys.indexed) return;
    Insert(0, keys.name, number, "the name key " + ShowKey(keys.name));
    Insert(1, keys.number, number, "the customer number " + NumberText(keys.number));
  }

  void AddInvoice(int32_t number, const InvoiceRecord& record, std::vector<int32_t>& erased) {
    InvoiceKeys keys = KeysOfInvoice(record, number);
    Insert(2, keys.name, number, "the name key " + ShowKey(keys.name));
    if (keys.erased) {
      erased.push_back(number);
      return;
    }
    Insert(3, keys.number, number, "the invoice number " + NumberText(keys.number));
    if (keys.receivable) Insert(4, keys.name, number, "the name key " + ShowKey(keys.name));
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
      {kCustNameFile, "CUSTNAME.NEW", kNameKeyLength, false, {}},
      {kCustNumbFile, "CUSTNUMB.NEW", kNumberKeyLength, false, {}},
      {kInvNameFile, "INVNAME.NEW", kNameKeyLength, false, {}},
      {kInvNumbFile, "INVNUMB.NEW", kNumberKeyLength, false, {}},
      {kAccRecFile, "ACCREC.NEW", kNameKeyLength, false, {}},
  };
  RecordSources from_;
  RebuildResult result_;
  std::string failure_;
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

RebuildResult BuildNewIndexFiles(const std::vector<std::string>& which, const RecordSources& from) {
  return Rebuild(which, from).Run();
}

RebuildResult RebuildIndexFiles(const std::vector<std::string>& which, const RecordSources& from) {
  Rebuild rebuild(which, from);
  RebuildResult result = rebuild.Run();
  return result.done ? rebuild.PutInPlace() : result;
}

}  // namespace store

#include "store/directory/data_check.h"

#include <map>

#include "common/console.h"
#include "platform/platform.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_setup.h"
#include "store/directory/leftovers.h"
#include "store/index/index_check.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "store/directory/reindex.h"

namespace store {
namespace {

// What the check keeps of one record: what it is and the keys it may have.
struct RecordFacts {
  bool erased = false;
  bool header = false;
  int32_t number = 0;  // CustNumber or InvNumber
  bool receivable = false;
  std::string lastName;   // customers: CustLastName upper-cased, trailing blanks removed
  std::string nameKey;    // the name key this suite writes (an erased invoice's: its erased key)
  std::string numberKey;  // the number key (an erased invoice's: its record number)
};

struct FileFacts {
  bool read = false;
  int32_t count = 0;
  std::vector<RecordFacts> records;  // record r at r - 1
  const RecordFacts* Record(int32_t r) const {
    return r >= 1 && r <= count ? &records[static_cast<size_t>(r - 1)] : nullptr;
  }
};

// A save journal left beside the data files: an invoice save that did not finish.
void ReportLeftoverSaveJournal(std::vector<std::string>& problems) {
  std::string leftover = LeftoverSaveJournal();
  if (!leftover.empty()) problems.push_back(std::move(leftover));
}

// The keys of one index, as the record files' format describes them:
//  - CUSTNAME.NDX: a key begins with its record's upper-cased last name; what follows is the
//    writer's own choice (this suite's reindex writes the name in 26 characters, then the number);
//  - CUSTNUMB.NDX, INVNUMB.NDX: a key holds its record's number;
//  - INVNAME.NDX, ACCREC.NDX: a key is its record's InvoiceNameKey; ACCREC.NDX holds the unpaid ones.
// Every live record must be reachable through a key. The reports skip header and erased records
// also when an index leads to them, so a key of such a record is allowed whatever it holds; it is
// noted when it is not the key that record is expected to keep (an erased invoice keeps its erased
// keys, for the invoice save to reuse the record).
enum class KeyForm { kCustomerName, kNumber, kInvoiceName };

struct IndexRule {
  const char* name;
  int keyLength;
  KeyForm form;
  bool receivablesOnly;
};

constexpr IndexRule kCustomerIndexes[] = {
    {kCustNameFile, kNameKeyLength, KeyForm::kCustomerName, false},
    {kCustNumbFile, kNumberKeyLength, KeyForm::kNumber, false},
};
constexpr IndexRule kInvoiceIndexes[] = {
    {kInvNameFile, kNameKeyLength, KeyForm::kInvoiceName, false},
    {kInvNumbFile, kNumberKeyLength, KeyForm::kNumber, false},
    {kAccRecFile, kNameKeyLength, KeyForm::kInvoiceName, true},
};

class Checker {
 public:
  DataCheckResult Run() {
    if (platform::Current().DriveReady(0) != platform::kOk) {
      result_.readable = false;
      result_.problems.push_back("the data directory cannot be read");
      return result_;
    }
    ReportLeftoverSaveJournal(result_.problems);
    ReadCustomers();
    ReadInvoices();
    if (customers_.read) {
      SameNumbers(kCustomerFile, customers_, "customer");
      for (const IndexRule& rule : kCustomerIndexes) CheckIndex(rule, customers_, "customer");
    }
    if (invoices_.read) {
      SameNumbers(kInvoiceFile, invoices_, "invoice");
      for (const IndexRule& rule : kInvoiceIndexes) CheckIndex(rule, invoices_, "invoice");
    }
    return result_;
  }

 private:
  void Problem(const std::string& text) { result_.problems.push_back(text); }
  void Note(const std::string& text) { result_.notes.push_back(text); }

  // The length and the first record of a record file.
  void CheckShape(const char* name, int recordLength, FileFacts& facts) {
    int handle = -1;
    if (common::FileOpen(name, 0, 0, handle) != 0) return;
    int32_t size = common::FileSize(handle);
    common::FileClose(handle);
    if (size % recordLength != 0) {
      Problem(std::string(name) + ": the length " + std::to_string(size) + " is not a whole number of " +
              std::to_string(recordLength) + "-byte records");
    }
    if (facts.count == 0) {
      Problem(std::string(name) + ": the file is empty; record 1 must be the header record");
    } else if (!facts.records[0].header) {
      Problem(std::string(name) + ": record 1 is not the header record");
    }
  }

  void ReadFailed(const char* name, int error) {
    if (error == platform::kFileNotFound) {
      Problem(std::string(name) + ": missing");
    } else {
      Problem(std::string(name) + ": cannot be read (error " + std::to_string(error) + ": " + common::DosErrorText(name, error) + ")");
    }
  }

  void ReadCustomers() {
    int error = ForEachCustomerRecord(kCustomerFile, [&](int32_t, const CustomerRecord& record) {
      RecordFacts facts;
      facts.header = IsHeaderName(record.CustLastName);
      CustomerKeys keys = KeysOfCustomer(record);
      facts.erased = !keys.indexed;
      facts.number = record.CustNumber;
      facts.lastName = common::RightTrim(common::UpperCase(record.CustLastName));
      facts.nameKey = keys.name;
      facts.numberKey = keys.number;
      customers_.records.push_back(std::move(facts));
    });
    if (error != 0) return ReadFailed(kCustomerFile, error);
    customers_.read = true;
    customers_.count = static_cast<int32_t>(customers_.records.size());
    CheckShape(kCustomerFile, kCustomerRecordSize, customers_);
  }

  void ReadInvoices() {
    int error = ForEachInvoiceRecord(kInvoiceFile, [&](int32_t number, const InvoiceRecord& record) {
      RecordFacts facts;
      facts.header = IsHeaderName(record.InvCustName);
      InvoiceKeys keys = KeysOfInvoice(record, number);
      facts.erased = keys.erased;
      facts.number = record.InvNumber;
      facts.receivable = keys.receivable;
      facts.nameKey = keys.name;
      facts.numberKey = keys.number;
      invoices_.records.push_back(std::move(facts));
    });
    if (error != 0) return ReadFailed(kInvoiceFile, error);
    invoices_.read = true;
    invoices_.count = static_cast<int32_t>(invoices_.records.size());
    CheckShape(kInvoiceFile, kInvoiceRecordSize, invoices_);
  }

  // Two live records with one number: the number index can lead to only one of them.
  void SameNumbers(const char* fileName, const FileFacts& file, const char* what) {
    std::map<int32_t, int32_t> first;
    for (int32_t r = 1; r <= file.count; ++r) {
      const RecordFacts& facts = file.records[static_cast<size_t>(r - 1)];
      if (facts.erased || facts.header) continue;
      auto [at, added] = first.emplace(facts.number, r);
      if (!added) {
        Problem(std::string(fileName) + ": records " + std::to_string(at->second) + " and " + std::to_string(r) +
                " have the same " + what + " number " + std::to_string(facts.number));
      }
    }
  }

  static const std::string& KeyOf(const IndexRule& rule, const RecordFacts& facts) {
    return rule.form == KeyForm::kNumber ? facts.numberKey : facts.nameKey;
  }

  // True when the key is one the live (or header) record may have in this index.
  static bool IsOwnKey(const IndexRule& rule, const RecordFacts& facts, const std::string& key) {
    if (key == KeyOf(rule, facts)) return true;
    return rule.form == KeyForm::kCustomerName && key.starts_with(facts.lastName);
  }

  // The records every walk of the index must reach.
  static bool Required(const IndexRule& rule, const RecordFacts& facts) {
    return !facts.erased && !facts.header && (!rule.receivablesOnly || facts.receivable);
  }

  std::string Describe(const FileFacts& file, int32_t r, const char* what) {
    const RecordFacts* facts = file.Record(r);
    std::string text = "record " + std::to_string(r);
    if (facts == nullptr) return text;
    if (facts->header) return "the header " + text;
    if (facts->erased) return "the erased " + text;
    return text + " (" + what + " " + std::to_string(facts->number) + ")";
  }

  void CheckIndex(const IndexRule& rule, const FileFacts& file, const char* what) {
    IndexCheckResult index = CheckIndexFile(rule.name, rule.keyLength, kIndexOrder, kIndexPathDepth);
    std::string prefix = std::string(rule.name) + ": ";
    if (!index.readable) {
      Problem(prefix + (FileMissing(rule.name) ? "missing" : "cannot be read"));
      return;
    }
    for (const std::string& problem : index.problems) Problem(prefix + problem);

    // The keys this suite would write, to name the record a misplaced key belongs to.
    std::map<std::string, int32_t> owners;
    for (int32_t r = 1; r <= file.count; ++r) {
      const RecordFacts& facts = file.records[static_cast<size_t>(r - 1)];
      if (Required(rule, facts)) owners.emplace(KeyOf(rule, facts), r);
    }
    std::vector<int> reached(static_cast<size_t>(file.count) + 1, 0);
    for (const IndexEntry& entry : index.entries) {
      const RecordFacts* facts = file.Record(entry.record);
      std::string key = ShowKey(entry.key);
      if (facts == nullptr) {
        Problem(prefix + "the key " + key + " points to record " + std::to_string(entry.record) +
                ", which does not exist");
        continue;
      }
      if (facts->erased) {
        // An erased invoice keeps its erased keys in INVNAME.NDX and INVNUMB.NDX.
        bool kept = &file == &invoices_ && !rule.receivablesOnly && entry.key == KeyOf(rule, *facts);
        if (kept) {
          ++reached[static_cast<size_t>(entry.record)];
        } else {
          Note(prefix + "the erased record " + std::to_string(entry.record) + " is still indexed under the key " +
               key + " (the reports skip it)");
        }
        continue;
      }
      if (facts->header) {
        if (!IsOwnKey(rule, *facts, entry.key)) {
          Note(prefix + "the key " + key + " points to the header record " + std::to_string(entry.record) +
               " (the reports skip it)");
        }
        continue;
      }
      if (rule.receivablesOnly && !facts->receivable && entry.key == facts->nameKey) {
        Problem(prefix + "the paid " + Describe(file, entry.record, what) + " is in the receivables index");
        continue;
      }
      if (facts->receivable || !rule.receivablesOnly) {
        if (IsOwnKey(rule, *facts, entry.key)) {
          ++reached[static_cast<size_t>(entry.record)];
          continue;
        }
      }
      auto owner = owners.find(entry.key);
      if (owner != owners.end() && owner->second != entry.record) {
        Problem(prefix + "the key " + key + " points to record " + std::to_string(entry.record) + " instead of " +
                Describe(file, owner->second, what));
      } else if (rule.form == KeyForm::kCustomerName) {
        Problem(prefix + "the key " + key + " points to " + Describe(file, entry.record, what) +
                ", but does not begin with its last name " + ShowKey(facts->lastName));
      } else {
        Problem(prefix + "the key " + key + " points to " + Describe(file, entry.record, what) + ", whose key is " +
                ShowKey(KeyOf(rule, *facts)));
      }
    }

    for (int32_t r = 1; r <= file.count; ++r) {
      const RecordFacts& facts = file.records[static_cast<size_t>(r - 1)];
      int keys = reached[static_cast<size_t>(r)];
      if (facts.erased) {
        if (keys == 0 && &file == &invoices_ && rule.form == KeyForm::kInvoiceName && !rule.receivablesOnly) {
          Note(prefix + "the erased record " + std::to_string(r) + " has no key " + ShowKey(facts.nameKey) +
               " (the invoice save cannot reuse it)");
        }
        continue;
      }
      if (!Required(rule, facts)) continue;
      if (keys > 1) {
        Note(prefix + Describe(file, r, what) + " has " + std::to_string(keys) + " keys");
      } else if (keys == 0 && rule.receivablesOnly) {
        Problem(prefix + "the unpaid " + Describe(file, r, what) + " is missing");
      } else if (keys == 0 && rule.form == KeyForm::kCustomerName) {
        Problem(prefix + Describe(file, r, what) + " has no key that begins with its last name " +
                ShowKey(facts.lastName));
      } else if (keys == 0) {
        Problem(prefix + Describe(file, r, what) + " has no key " + ShowKey(KeyOf(rule, facts)));
      }
    }
  }

  DataCheckResult result_;
  FileFacts customers_;
  FileFacts invoices_;
};

}  // namespace

namespace {

// Files left by a build or save that no program removes: notes, since they change no data file
// (what they may stand for, an index as an update cut short left it, the checks find).
void NoteLeftovers(DataCheckResult& result) {
  if (!result.readable) return;
  for (const std::string& line : ListLeftovers()) result.notes.push_back(line);
}

}  // namespace

DataCheckResult CheckDataFiles() {
  DataCheckResult result = Checker().Run();
  NoteLeftovers(result);
  return result;
}

}  // namespace store

#include "store/directory/data_check.h"

#include <map>
#include <set>

#include "common/console.h"
#include "platform/platform.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_setup.h"
#include "store/index/index_check.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "store/directory/reindex.h"

namespace store {
namespace {

// What the check keeps of one record: what it is and the keys it should have.
struct RecordFacts {
  bool erased = false;
  bool header = false;
  int32_t number = 0;  // CustNumber or InvNumber
  bool receivable = false;
  std::string nameKey;
  std::string numberKey;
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
      CheckIndex(kCustNameFile, kNameKeyLength, customers_, Expected(customers_, true, false), "customer");
      CheckIndex(kCustNumbFile, kNumberKeyLength, customers_, Expected(customers_, false, false), "customer");
    }
    if (invoices_.read) {
      CheckIndex(kInvNameFile, kNameKeyLength, invoices_, Expected(invoices_, true, false), "invoice");
      CheckIndex(kInvNumbFile, kNumberKeyLength, invoices_, Expected(invoices_, false, false), "invoice");
      CheckIndex(kAccRecFile, kNameKeyLength, invoices_, Expected(invoices_, true, true), "invoice");
    }
    return result_;
  }

 private:
  void Problem(const std::string& text) { result_.problems.push_back(text); }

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
      Problem(std::string(name) + ": cannot be read (error " + std::to_string(error) + ")");
    }
  }

  void ReadCustomers() {
    int error = ForEachCustomerRecord(kCustomerFile, [&](int32_t, const CustomerRecord& record) {
      RecordFacts facts;
      facts.header = IsHeaderName(record.CustLastName);
      CustomerKeys keys = KeysOfCustomer(record);
      facts.erased = !keys.indexed;
      facts.number = record.CustNumber;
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

  // The keys an index should hold: name or number keys, of every record or of the receivables.
  // Erased invoices' number keys give way to a live invoice of that number. Two live records with
  // one number are a problem of their own.
  std::map<std::string, int32_t> Expected(const FileFacts& file, bool nameKeys, bool receivablesOnly) {
    std::map<std::string, int32_t> expected;
    bool customers = &file == &customers_;
    for (int pass = 0; pass < 2; ++pass) {
      for (int32_t r = 1; r <= file.count; ++r) {
        const RecordFacts& facts = file.records[static_cast<size_t>(r - 1)];
        if (customers && facts.erased) continue;
        if (receivablesOnly && !facts.receivable) continue;
        // Number keys: the live records first, then the erased records' own.
        if (!nameKeys && (pass == 0) == facts.erased) continue;
        if (nameKeys && pass == 1) continue;
        const std::string& key = nameKeys ? facts.nameKey : facts.numberKey;
        auto [at, added] = expected.emplace(key, r);
        if (!added && !facts.erased) {
          Problem(std::string(customers ? kCustomerFile : kInvoiceFile) + ": records " + std::to_string(at->second) +
                  " and " + std::to_string(r) + " have the same " + (customers ? "customer" : "invoice") +
                  " number " + std::to_string(facts.number));
        }
      }
    }
    return expected;
  }

  std::string Describe(const FileFacts& file, int32_t r, const char* what) {
    const RecordFacts* facts = file.Record(r);
    std::string text = "record " + std::to_string(r);
    if (facts == nullptr) return text;
    if (facts->header) return "the header " + text;
    if (facts->erased) return "the erased " + text;
    return text + " (" + what + " " + std::to_string(facts->number) + ")";
  }

  void CheckIndex(const char* name, int keyLength, const FileFacts& file,
                  const std::map<std::string, int32_t>& expected, const char* what) {
    IndexCheckResult index = CheckIndexFile(name, keyLength, kIndexOrder, kIndexPathDepth);
    std::string prefix = std::string(name) + ": ";
    if (!index.readable) {
      Problem(prefix + (FileMissing(name) ? "missing" : "cannot be read"));
      return;
    }
    for (const std::string& problem : index.problems) Problem(prefix + problem);
    bool receivables = std::string(name) == kAccRecFile;
    std::set<std::string> seen;
    for (const IndexEntry& entry : index.entries) {
      auto wanted = expected.find(entry.key);
      if (wanted != expected.end()) {
        seen.insert(entry.key);
        if (wanted->second != entry.record) {
          Problem(prefix + "the key " + ShowKey(entry.key) + " points to record " + std::to_string(entry.record) +
                  " instead of " + Describe(file, wanted->second, what));
        }
        continue;
      }
      const RecordFacts* facts = file.Record(entry.record);
      if (facts == nullptr) {
        Problem(prefix + "the key " + ShowKey(entry.key) + " points to record " + std::to_string(entry.record) +
                ", which does not exist");
      } else if (facts->erased && entry.key != (keyLength == kNameKeyLength ? facts->nameKey : facts->numberKey)) {
        Problem(prefix + "the key " + ShowKey(entry.key) + " points to " + Describe(file, entry.record, what));
      } else if (receivables && !facts->erased && entry.key == facts->nameKey) {
        Problem(prefix + "the paid " + Describe(file, entry.record, what) + " is in the receivables index");
      } else {
        Problem(prefix + "the key " + ShowKey(entry.key) + " points to " + Describe(file, entry.record, what) +
                ", whose key is " + ShowKey(keyLength == kNameKeyLength ? facts->nameKey : facts->numberKey));
      }
    }
    for (const auto& [key, record] : expected) {
      if (seen.count(key) != 0) continue;
      if (receivables) {
        Problem(prefix + "the unpaid " + Describe(file, record, what) + " is missing");
      } else {
        Problem(prefix + Describe(file, record, what) + " has no key " + ShowKey(key));
      }
    }
  }

  DataCheckResult result_;
  FileFacts customers_;
  FileFacts invoices_;
};

}  // namespace

DataCheckResult CheckDataFiles() { return Checker().Run(); }

}  // namespace store

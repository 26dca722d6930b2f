#include "store/directory/data_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "common/console.h"
#include "common/result.h"
#include "platform/platform.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_setup.h"
#include "store/directory/leftovers.h"
#include "store/index/index_check.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "store/directory/reindex.h"
#include "store/directory/invoice_key_scan.h"
#include "store/directory/sorted_entries.h"

namespace store {
namespace {

// What the check knows of one record when it has to say something about it: what it is and the
// keys it may have. Made again from the record file for the few records that need it.
struct RecordFacts {
  bool erased = false;
  bool header = false;
  int32_t number = 0;  // CustNumber or InvNumber
  bool receivable = false;
  std::string lastName;   // customers: CustLastName upper-cased, trailing blanks removed
  std::string nameKey;    // the name key this suite writes (an erased invoice's: its erased key)
  std::string numberKey;  // the number key (an erased invoice's: its record number)
};

// What the check keeps of every record, a few bytes each.
constexpr uint8_t kErased = 1;
constexpr uint8_t kHeader = 2;
constexpr uint8_t kReceivable = 4;

// The expected keys of one index in memory up to this many bytes (sorting a run of them takes as
// much again for the moment); beyond it they are sorted in runs on scratch files. The number keys
// of a million invoices stay in memory, and their name keys come in four runs.
constexpr size_t kSortMemory = size_t{12} << 20;

struct FileFacts {
  const char* name = "";
  bool invoices = false;
  bool read = false;
  int32_t count = 0;
  std::vector<uint8_t> kinds;    // record r at r - 1
  std::vector<int32_t> numbers;  // record r at r - 1
  bool Exists(int32_t r) const { return r >= 1 && r <= count; }
  uint8_t Kind(int32_t r) const { return kinds[static_cast<size_t>(r - 1)]; }
  int32_t Number(int32_t r) const { return numbers[static_cast<size_t>(r - 1)]; }
};

// An expected key is the key, then its record number in big-endian order (so that the keys of one
// value sort by record).
int32_t RecordOf(const uint8_t* at) { return static_cast<int32_t>(OrderNumber(at)); }

// How many keys of one index reach each record. The usual way, a record's own key met in step with
// the sorted expected keys, happens at most once for a record (it has one expected key and the walk
// passes each once) and costs one bit; the few keys that reach a record in any other way (an erased
// invoice's key, a name key of another writer's layout, a key out of order) are counted aside, so
// that the walk writes one bit per key and no count per record.
class ReachedRecords {
 public:
  explicit ReachedRecords(int32_t count)
      : own_(static_cast<size_t>(count) / 64 + 1, 0), marked_(static_cast<size_t>(count) / 64 + 1, 0) {}
  void Own(int32_t r) { Set(own_, r); }
  void Other(int32_t r) {
    Set(marked_, r);
    ++others_[r];
  }
  uint32_t Count(int32_t r) const {
    uint32_t count = Has(own_, r) ? 1 : 0;
    if (Has(marked_, r)) count += others_.at(r);
    return count;
  }

 private:
  static void Set(std::vector<uint64_t>& bits, int32_t r) {
    bits[static_cast<size_t>(r) / 64] |= uint64_t{1} << (static_cast<uint32_t>(r) % 64);
  }
  static bool Has(const std::vector<uint64_t>& bits, int32_t r) {
    return (bits[static_cast<size_t>(r) / 64] >> (static_cast<uint32_t>(r) % 64) & 1) != 0;
  }
  std::vector<uint64_t> own_;
  std::vector<uint64_t> marked_;
  std::unordered_map<int32_t, uint32_t> others_;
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

// The five indexes, in the order of their rules: the customers' two, then the invoices' three.
enum Rule : int { kCustNameRule, kCustNumbRule, kInvNameRule, kInvNumbRule, kAccRecRule, kRuleCount };
constexpr int kCustomerRules = kInvNameRule;
constexpr int kInvoiceRules = kRuleCount - kInvNameRule;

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
  explicit Checker(const ProgressReport& progress) : progress_(progress) {
    customers_.name = kCustomerFile;
    invoices_.name = kInvoiceFile;
    invoices_.invoices = true;
  }
  // Run closes the file it read records again from and reports that close; this is for a check
  // left by the program's end, when nothing more is reported.
  ~Checker() {
    if (open_ >= 0) (void)common::FileClose(open_);
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  DataCheckResult Run() {
    if (platform::Current().DriveReady(0) != platform::kOk) {
      result_.readable = false;
      result_.problems.push_back("the data directory cannot be read");
      return result_;
    }
    ReportLeftoverSaveJournal(result_.problems);
    for (int i = 0; i < kRuleCount; ++i) {
      const IndexRule& rule = RuleOf(i);
      expected_[static_cast<size_t>(i)] =
          std::make_unique<SortedEntries>(static_cast<size_t>(rule.keyLength) + 4, kSortMemory);
    }
    records_ = RecordCountOfFile(kCustomerFile, kCustomerRecordSize) + RecordCountOfFile(kInvoiceFile, kInvoiceRecordSize);
    ReadCustomers();
    ReadInvoices();
    if (customers_.read) keys_ += Expected(kCustNameRule).size() + Expected(kCustNumbRule).size();
    if (invoices_.read) {
      keys_ += Expected(kInvNameRule).size() + Expected(kInvNumbRule).size() + Expected(kAccRecRule).size();
    }
    if (customers_.read) {
      SameNumbers(kCustomerFile, customers_, "customer", Expected(kCustNumbRule));
      for (int i = kCustNameRule; i <= kCustNumbRule; ++i) CheckIndex(RuleOf(i), customers_, "customer", Expected(i));
    }
    if (invoices_.read) {
      SameNumbers(kInvoiceFile, invoices_, "invoice", Expected(kInvNumbRule));
      for (int i = kInvNameRule; i <= kAccRecRule; ++i) CheckIndex(RuleOf(i), invoices_, "invoice", Expected(i));
    }
    if (open_ >= 0) {
      int error = common::FileClose(open_);
      open_ = -1;
      if (error != platform::kOk) ReadFailed(openFile_->name, error);
    }
    return result_;
  }

 private:
  static const IndexRule& RuleOf(int i) {
    return i < kInvNameRule ? kCustomerIndexes[i] : kInvoiceIndexes[i - kInvNameRule];
  }
  SortedEntries& Expected(int i) { return *expected_[static_cast<size_t>(i)]; }

  void Problem(const std::string& text) { result_.problems.push_back(text); }
  void Note(const std::string& text) { result_.notes.push_back(text); }

  void RecordRead() {
    if (++recordsRead_ % kRecordsPerReport == 0 && progress_) progress_("reading the records", recordsRead_, records_);
  }
  void KeyWalked() {
    if (++keysWalked_ % kRecordsPerReport == 0 && progress_) progress_("checking the keys", keysWalked_, keys_);
  }

  // The length and the first record of a record file.
  void CheckShape(const char* name, int recordLength, FileFacts& facts) {
    int handle = -1;
    if (common::FileOpen(name, platform::Access::kRead, handle) != 0) return;
    int32_t size = common::FileSize(handle);
    if (int error = common::FileClose(handle); error != platform::kOk) return ReadFailed(name, error);
    if (size % recordLength != 0) {
      Problem(std::string(name) + ": the length " + std::to_string(size) + " is not a whole number of " +
              std::to_string(recordLength) + "-byte records");
    }
    if (facts.count == 0) {
      Problem(std::string(name) + ": the file is empty; record 1 must be the header record");
    } else if ((facts.Kind(1) & kHeader) == 0) {
      Problem(std::string(name) + ": record 1 is not the header record");
    }
  }

  void ReadFailed(const char* name, int error) {
    if (error == platform::kFileNotFound) {
      Problem(std::string(name) + ": missing");
    } else {
      Problem(std::string(name) + ": cannot be read " + ErrorText(name, error));
    }
  }

  static std::string ErrorText(const char* name, int error) {
    return "(error " + std::to_string(error) + ": " + common::DosErrorText(name, error) + ")";
  }

  // The line for a record that could not be read again: nothing is said of it from a blank record.
  static std::string Unread(const FileFacts& file, const common::FileResult& read) {
    return read.what + " cannot be read again " + ErrorText(file.name, read.error) + "; its keys are not judged";
  }

  static RecordFacts FactsOfCustomer(const CustomerRecord& record) {
    RecordFacts facts;
    facts.header = IsHeaderName(record.CustLastName);
    CustomerKeys keys = KeysOfCustomer(record);
    facts.erased = !keys.indexed;
    facts.number = record.CustNumber;
    facts.nameKey = std::move(keys.name);
    facts.numberKey = std::move(keys.number);
    return facts;
  }

  static RecordFacts FactsOfInvoice(int32_t r, const InvoiceRecord& record) {
    RecordFacts facts;
    facts.header = IsHeaderName(record.InvCustName);
    InvoiceKeys keys = KeysOfInvoice(record, r);
    facts.erased = keys.erased;
    facts.number = record.InvNumber;
    facts.receivable = keys.receivable;
    facts.nameKey = std::move(keys.name);
    facts.numberKey = std::move(keys.number);
    return facts;
  }

  // What is kept of every record, and its keys among those every walk must reach.
  void Keep(FileFacts& file, int32_t r, const RecordFacts& facts, int firstRule, int rules) {
    Keep(file, r, facts.erased, facts.header, facts.receivable, facts.number, facts.nameKey, facts.numberKey,
         firstRule, rules);
  }

  // The same for an invoice, its keys made in fixed buffers: the one kept for every invoice.
  void KeepInvoice(int32_t r, const InvoiceRecord& record) {
    PutKeysOfInvoice(record, r, invoiceKeys_);
    Keep(invoices_, r, invoiceKeys_.erased, IsHeaderName(record.InvCustName), invoiceKeys_.receivable,
         record.InvNumber, std::string_view(invoiceKeys_.name.data(), kNameKeyLength),
         std::string_view(invoiceKeys_.number.data(), kNumberKeyLength), kInvNameRule, kInvoiceRules);
  }

  void Keep(FileFacts& file, int32_t r, bool erased, bool header, bool receivable, int32_t number,
            std::string_view nameKey, std::string_view numberKey, int firstRule, int rules) {
    uint8_t kind = static_cast<uint8_t>((erased ? kErased : 0) | (header ? kHeader : 0) |
                                        (receivable ? kReceivable : 0));
    file.kinds.push_back(kind);
    file.numbers.push_back(number);
    for (int i = firstRule; i < firstRule + rules; ++i) {
      const IndexRule& rule = RuleOf(i);
      if (!Required(rule, kind)) continue;
      std::string_view key = rule.form == KeyForm::kNumber ? numberKey : nameKey;
      uint8_t entry[kNameKeyLength + 4];
      auto length = static_cast<size_t>(rule.keyLength);
      // Copies of a fixed size: this runs for every key of every record.
      if (length == kNameKeyLength) {
        std::memcpy(entry, key.data(), kNameKeyLength);
      } else {
        std::memcpy(entry, key.data(), kNumberKeyLength);
      }
      PutOrderNumber(entry + length, static_cast<uint32_t>(r));
      expected_[static_cast<size_t>(i)]->Add(entry);
    }
    RecordRead();
  }

  void ReadCustomers() {
    int error = ForEachCustomerRecord(kCustomerFile, [&](int32_t r, const CustomerRecord& record) {
      Keep(customers_, r, FactsOfCustomer(record), kCustNameRule, kCustomerRules);
    });
    if (error != 0) return ReadFailed(kCustomerFile, error);
    customers_.read = true;
    customers_.count = static_cast<int32_t>(customers_.kinds.size());
    for (int i = kCustNameRule; i <= kCustNumbRule; ++i) Expected(i).Finish();
    CheckShape(kCustomerFile, kCustomerRecordSize, customers_);
  }

  void ReadInvoices() {
    int error = ForEachInvoiceKeyFields(kInvoiceFile, [&](int32_t r, const InvoiceRecord& record) {
      KeepInvoice(r, record);
    });
    if (error != 0) return ReadFailed(kInvoiceFile, error);
    invoices_.read = true;
    invoices_.count = static_cast<int32_t>(invoices_.kinds.size());
    for (int i = kInvNameRule; i <= kAccRecRule; ++i) Expected(i).Finish();
    CheckShape(kInvoiceFile, kInvoiceRecordSize, invoices_);
  }

  // Everything about record r, read again from its file (the few records a line is said about).
  // A record that cannot be opened or read gives its failure, and nothing in facts.
  common::FileResult FactsOf(const FileFacts& file, int32_t r, RecordFacts& facts) {
    if (&file == factsFile_ && r == factsRecord_) {
      facts = facts_;
      return {};
    }
    const std::string what = std::string(file.name) + ": record " + std::to_string(r);
    if (&file != openFile_ || open_ < 0) {
      int error = open_ >= 0 ? common::FileClose(open_) : platform::kOk;
      open_ = -1;
      openFile_ = &file;
      error = common::FirstError(error, common::FileOpen(file.name, platform::Access::kRead, open_));
      if (error != platform::kOk) {
        open_ = -1;
        return common::Failed(error, what);
      }
    }
    int length = file.invoices ? kInvoiceRecordSize : kCustomerRecordSize;
    std::vector<uint8_t> bytes;
    if (file.invoices) {
      InvoiceBytes blank = EncodeInvoiceRecord(BlankInvoiceRecord());
      bytes.assign(blank.begin(), blank.end());
    } else {
      CustomerBytes blank = EncodeCustomerRecord(BlankCustomerRecord());
      bytes.assign(blank.begin(), blank.end());
    }
    // A short read (a last record cut short) leaves the rest blank, as the reading of the file did.
    uint32_t done = 0;
    const auto at = static_cast<uint32_t>(r - 1) * static_cast<uint32_t>(length);
    if (int error = platform::Current().FileReadAt(open_, at, bytes, done); error != platform::kOk) {
      return common::Failed(error, what);
    }
    if (file.invoices) {
      facts = FactsOfInvoice(r, DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize>(bytes.data(), kInvoiceRecordSize)));
    } else {
      CustomerRecord record = DecodeCustomerRecord(std::span<const uint8_t, kCustomerRecordSize>(bytes.data(), kCustomerRecordSize));
      facts = FactsOfCustomer(record);
      facts.lastName = common::RightTrim(common::UpperCase(record.CustLastName));
    }
    factsFile_ = &file;
    factsRecord_ = r;
    facts_ = facts;
    return {};
  }

  // Two live records with one number: the number index can lead to only one of them. The expected
  // keys of the number index are the live records' numbers (four bytes) with their records, sorted:
  // the records of one number come side by side, in ascending order, without a list of every
  // record. Should the sorted keys be lost (the temporary space failed), the list is made.
  void SameNumbers(const char* fileName, const FileFacts& file, const char* what, const SortedEntries& numbers) {
    std::vector<std::pair<int32_t, std::string>> found;  // the later record, the line
    auto same = [&](int32_t first, int32_t later) {
      found.emplace_back(later, std::string(fileName) + ": records " + std::to_string(first) + " and " +
                                    std::to_string(later) + " have the same " + what + " number " +
                                    std::to_string(file.Number(later)));
    };
    if (!numbers.failed()) {
      SortedEntries::Reader reader(numbers);
      uint8_t number[kNumberKeyLength] = {};
      int32_t first = 0;
      for (const uint8_t* at = reader.Current(); at != nullptr; reader.Advance(), at = reader.Current()) {
        int32_t r = RecordOf(at + kNumberKeyLength);
        if (first != 0 && std::memcmp(at, number, kNumberKeyLength) == 0) {
          same(first, r);
        } else {
          std::memcpy(number, at, kNumberKeyLength);
          first = r;
        }
      }
    }
    if (numbers.failed()) {
      found.clear();
      std::vector<std::pair<int32_t, int32_t>> live;  // number, record
      for (int32_t r = 1; r <= file.count; ++r) {
        if ((file.Kind(r) & (kErased | kHeader)) == 0) live.emplace_back(file.Number(r), r);
      }
      std::sort(live.begin(), live.end());
      for (size_t i = 1, first = 0; i < live.size(); ++i) {
        if (live[i].first != live[i - 1].first) {
          first = i;
        } else {
          same(live[first].second, live[i].second);
        }
      }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [record, line] : found) Problem(line);
  }

  static const std::string& KeyOf(const IndexRule& rule, const RecordFacts& facts) {
    return rule.form == KeyForm::kNumber ? facts.numberKey : facts.nameKey;
  }

  // True when the key is one the live (or header) record may have in this index.
  static bool IsOwnKey(const IndexRule& rule, const RecordFacts& facts, std::string_view key) {
    if (key == KeyOf(rule, facts)) return true;
    return rule.form == KeyForm::kCustomerName && key.starts_with(facts.lastName);
  }

  // True for the key an erased invoice keeps in INVNAME.NDX or INVNUMB.NDX, told from its record
  // number alone: the usual key of an erased record, found without reading the record again.
  static bool IsErasedInvoiceKey(const IndexRule& rule, const FileFacts& file, std::string_view key, int32_t record) {
    if (!file.invoices || rule.receivablesOnly || !file.Exists(record) || (file.Kind(record) & kErased) == 0) {
      return false;
    }
    if (rule.form == KeyForm::kNumber) {
      NumberKeyBytes number;
      PutNumberKey(record, number);
      return key == std::string_view(number.data(), number.size());
    }
    NameKeyBytes name;
    PutErasedInvoiceNameKey(record, name);
    return key == std::string_view(name.data(), name.size());
  }

  // The records every walk of the index must reach.
  static bool Required(const IndexRule& rule, uint8_t kind) {
    return (kind & (kErased | kHeader)) == 0 && (!rule.receivablesOnly || (kind & kReceivable) != 0);
  }

  static std::string Describe(const FileFacts& file, int32_t r, const char* what) {
    std::string text = "record " + std::to_string(r);
    if (!file.Exists(r)) return text;
    if ((file.Kind(r) & kHeader) != 0) return "the header " + text;
    if ((file.Kind(r) & kErased) != 0) return "the erased " + text;
    return text + " (" + what + " " + std::to_string(file.Number(r)) + ")";
  }

  // The lines about the keys of one index, in the order of the tree, kept apart until the walk is
  // known to have read the whole file.
  struct KeyLines {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
  };

  // A key the expected keys do not show as its record's own: what the record is tells what to say.
  // owner: the record whose key this suite would make it (0: none).
  void JudgeKey(const IndexRule& rule, const FileFacts& file, const char* what, std::string_view key, int32_t record,
                int32_t owner, ReachedRecords& reached, KeyLines& lines) {
    std::string prefix = std::string(rule.name) + ": ";
    std::string shown = ShowKey(key);
    if (!file.Exists(record)) {
      lines.problems.push_back(prefix + "the key " + shown + " points to record " + std::to_string(record) +
                               ", which does not exist");
      return;
    }
    RecordFacts facts;
    if (common::FileResult read = FactsOf(file, record, facts); !read.ok()) {
      lines.problems.push_back(Unread(file, read));
      reached.Other(record);  // not judged: no line says it has no key
      return;
    }
    if (facts.erased) {
      // An erased invoice keeps its erased keys in INVNAME.NDX and INVNUMB.NDX.
      bool kept = file.invoices && !rule.receivablesOnly && key == KeyOf(rule, facts);
      if (kept) {
        reached.Other(record);
      } else {
        lines.notes.push_back(prefix + "the erased record " + std::to_string(record) +
                              " is still indexed under the key " + shown + " (the reports skip it)");
      }
      return;
    }
    if (facts.header) {
      if (!IsOwnKey(rule, facts, key)) {
        lines.notes.push_back(prefix + "the key " + shown + " points to the header record " + std::to_string(record) +
                              " (the reports skip it)");
      }
      return;
    }
    if (rule.receivablesOnly && !facts.receivable && key == facts.nameKey) {
      lines.problems.push_back(prefix + "the paid " + Describe(file, record, what) + " is in the receivables index");
      return;
    }
    if ((facts.receivable || !rule.receivablesOnly) && IsOwnKey(rule, facts, key)) {
      reached.Other(record);
      return;
    }
    if (owner != 0 && owner != record) {
      lines.problems.push_back(prefix + "the key " + shown + " points to record " + std::to_string(record) +
                               " instead of " + Describe(file, owner, what));
    } else if (rule.form == KeyForm::kCustomerName) {
      lines.problems.push_back(prefix + "the key " + shown + " points to " + Describe(file, record, what) +
                               ", but does not begin with its last name " + ShowKey(facts.lastName));
    } else {
      lines.problems.push_back(prefix + "the key " + shown + " points to " + Describe(file, record, what) +
                               ", whose key is " + ShowKey(KeyOf(rule, facts)));
    }
  }

  // Moves the reader past the expected keys below key and over those equal to it: owner, the record
  // of the first equal one (0: none); true when one of them is record's.
  static bool MatchKey(SortedEntries::Reader& reader, const uint8_t* key, size_t length, int32_t record,
                       int32_t& owner) {
    // One comparison for each expected key passed or matched, one more for the first after them.
    auto order = [&] { return reader.Current() == nullptr ? 1 : CompareKeyBytes(reader.Current(), key, length); };
    int c = order();
    while (c < 0) {
      reader.Advance();
      c = order();
    }
    owner = 0;
    bool ownKey = false;
    while (c == 0) {
      int32_t r = RecordOf(reader.Current() + length);
      if (owner == 0) owner = r;
      if (r == record) ownKey = true;
      reader.Advance();
      c = order();
    }
    return ownKey;
  }

  // A key that is not its record's own as the walk in step found it: looked up again (a key out of
  // order, only in a damaged tree, from the first expected key), then judged.
  [[gnu::noinline]] void OtherKey(const IndexRule& rule, const FileFacts& file, const char* what,
                                  const SortedEntries& expected, std::string_view key, int32_t record, int32_t owner,
                                  bool outOfOrder, ReachedRecords& reached, KeyLines& lines) {
    const auto* keyBytes = reinterpret_cast<const uint8_t*>(key.data());
    if (outOfOrder) {
      SortedEntries::Reader own(expected);
      if (MatchKey(own, keyBytes, key.size(), record, owner)) return reached.Other(record);
    }
    if (IsErasedInvoiceKey(rule, file, key, record)) return reached.Other(record);
    JudgeKey(rule, file, what, key, record, owner, reached, lines);
  }

  // The index walked in key order beside the keys the records give, sorted: a key that stands in
  // both with the same record is that record's own, the usual case, and costs nothing more.
  void CheckIndex(const IndexRule& rule, const FileFacts& file, const char* what, const SortedEntries& expected) {
    std::string prefix = std::string(rule.name) + ": ";
    auto length = static_cast<size_t>(rule.keyLength);
    ReachedRecords reached(file.count);
    KeyLines lines;
    SortedEntries::Reader inStep(expected);
    // The last key in order, in a buffer of its own: the walk's node buffers do not keep it.
    uint8_t last[kNameKeyLength] = {};
    bool anyLast = false;
    auto visit = [&](std::string_view key, int32_t record) {
      KeyWalked();
      const auto* keyBytes = reinterpret_cast<const uint8_t*>(key.data());
      if (anyLast && CompareKeyBytes(keyBytes, last, length) <= 0) {
        return OtherKey(rule, file, what, expected, key, record, 0, true, reached, lines);
      }
      std::memcpy(last, keyBytes, length);
      anyLast = true;
      int32_t owner = 0;
      if (MatchKey(inStep, keyBytes, length, record, owner)) return reached.Own(record);
      OtherKey(rule, file, what, expected, key, record, owner, false, reached, lines);
    };
    IndexCheckResult index = CheckIndexFile(rule.name, rule.keyLength, kIndexOrder, kIndexPathDepth, visit);
    if (!index.readable) {
      Problem(prefix + (FileMissing(rule.name) ? "missing" : "cannot be read"));
      return;
    }
    for (const std::string& problem : index.problems) Problem(prefix + problem);
    if (expected.failed()) {
      Problem(prefix + "its keys cannot be compared with the records: the temporary space cannot hold them");
      return;
    }
    for (std::string& line : lines.problems) Problem(line);
    for (std::string& line : lines.notes) Note(line);

    for (int32_t r = 1; r <= file.count; ++r) {
      uint8_t kind = file.Kind(r);
      uint32_t keys = reached.Count(r);
      // The record read again for the key a line names; one that cannot be read is said so instead.
      RecordFacts facts;
      auto readAgain = [&] {
        common::FileResult read = FactsOf(file, r, facts);
        if (!read.ok()) Problem(Unread(file, read));
        return read.ok();
      };
      if ((kind & kErased) != 0) {
        if (keys == 0 && file.invoices && rule.form == KeyForm::kInvoiceName && !rule.receivablesOnly && readAgain()) {
          Note(prefix + "the erased record " + std::to_string(r) + " has no key " + ShowKey(facts.nameKey) +
               " (the invoice save cannot reuse it)");
        }
        continue;
      }
      if (!Required(rule, kind)) continue;
      if (keys > 1) {
        Note(prefix + Describe(file, r, what) + " has " + std::to_string(keys) + " keys");
      } else if (keys == 0 && rule.receivablesOnly) {
        Problem(prefix + "the unpaid " + Describe(file, r, what) + " is missing");
      } else if (keys == 0 && rule.form == KeyForm::kCustomerName && readAgain()) {
        Problem(prefix + Describe(file, r, what) + " has no key that begins with its last name " +
                ShowKey(facts.lastName));
      } else if (keys == 0 && rule.form != KeyForm::kCustomerName && readAgain()) {
        Problem(prefix + Describe(file, r, what) + " has no key " + ShowKey(KeyOf(rule, facts)));
      }
    }
  }

  ProgressReport progress_;
  DataCheckResult result_;
  FileFacts customers_;
  FileFacts invoices_;
  std::unique_ptr<SortedEntries> expected_[kRuleCount];
  InvoiceKeyBytes invoiceKeys_;  // the keys of the invoice being read, made again for each
  int64_t records_ = 0, recordsRead_ = 0;
  int64_t keys_ = 0, keysWalked_ = 0;
  // The record file open for FactsOf, and the last record it gave.
  const FileFacts* openFile_ = nullptr;
  int open_ = -1;
  const FileFacts* factsFile_ = nullptr;
  int32_t factsRecord_ = 0;
  RecordFacts facts_;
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

DataCheckResult CheckDataFiles(const ProgressReport& progress) {
  DataCheckResult result = Checker(progress).Run();
  NoteLeftovers(result);
  return result;
}

}  // namespace store

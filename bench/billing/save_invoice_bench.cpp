// The invoice save (billing::SaveInvoice, with its journal and every flush to disk) on data sets of
// 10,000 and 1,000,000 invoices, against SQLite saving the same: the 804-byte row and its three
// index entries (name, number, receivables) in one transaction, with synchronous=FULL (a
// committed save survives a power loss, as ours does), WITHOUT ROWID tables, exclusive locking and
// a page cache as large as the data. SQLite runs in both durable journal modes (DELETE and WAL);
// the ratio is taken against the faster.
//
// Usage: save_invoice_bench [--runs N] [SIZE ...]     (default 5 runs, 10000 1000000)
//
// Each data set is made in a temporary directory beside the working directory's temporary space
// and removed again: INVOICE.REC with SIZE invoices, one in every SIZE / kReuses of them erased,
// 1,000 customers, the five indexes built by the rebuild. The first kReuses saves take the erased
// records over ("reuse"), the next kAppends are added at the end ("append"). Every save is timed on
// its own; the medians are printed, in microseconds, and the mean of all saves, which for ours
// includes the checkpoints (the files the saves wrote forced to disk once the journal holds
// kCheckpointEntries entries or kCheckpointBytes bytes, and when the files close) and for SQLite
// in WAL mode the log's checkpoint at the end. Our save also updates its customer's record, which
// the SQLite transaction does not. Each system makes its saves in N runs on the same data set; the
// figures are the medians of the runs' medians (and means). The forced writes (flushes of a file or a directory) of our saves
// are counted: those of the saves themselves, per save, and those of the checkpoints; and the
// journal's bytes per save, which say after how many saves the bytes bound makes a checkpoint.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "reports/billing/invoice_save.h"
#include "reports/control/report_state.h"
#include "store/billing/save_journal.h"
#include "store/billing/save_recovery.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"

namespace {

using bench::Clock;
using bench::Median;
constexpr int kReuses = 41;  // the saves of each run that take an erased record over
constexpr int kAppends = 41;  // those that add one at the end
int erasedRecords = kReuses;  // in the data set: kReuses for each run
constexpr int kCustomers = 1000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "save_invoice_bench: %s\n", what.c_str());
  std::exit(1);
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::string Name(int32_t customer) {
  char text[32];
  std::snprintf(text, sizeof text, "CUSTOMER %04d, CO", customer);
  return text;
}

store::InvoiceRecord SampleInvoice(int32_t number) {
  store::InvoiceRecord record = store::BlankInvoiceRecord();
  record.InvNumber = number;
  record.InvCustNumber = 1 + number % kCustomers;
  record.InvCustName = Name(record.InvCustNumber);
  record.InvDate = 20240101 + (number % 12) * 100 + number % 28;
  record.InvPaidDate = number % 20 == 0 ? store::kNoDate : record.InvDate + 1;
  record.InvItem[0] = {2, "WIDGET", 1250, 1, 2500};
  record.InvCatTotal[0] = 2500;
  record.InvSubtotal = 2500;
  record.InvTaxRate = 0.05f;
  record.InvTax = 125;
  record.InvTotal = 2625;
  record.InvTerms = 8;
  return record;
}

void WriteRecords(const char* name, const std::function<void(std::vector<uint8_t>&)>& fill) {
  int handle = -1;
  if (common::FileCreate(name, 0, handle) != 0) Fail(std::string("cannot create ") + name);
  std::vector<uint8_t> block;
  fill(block);
  uint32_t done = 0;
  int error = 0;
  common::BlockWrite(handle, block, done, error);
  if (error != 0 || common::FileFlush(handle) != 0) Fail(std::string("cannot write ") + name);
  common::FileClose(handle);
}

// INVOICE.REC with size invoices numbered 1 to size (erasedRecords of them erased), CUSTOMER.REC with
// the customers, and the five indexes.
void MakeDataSet(int32_t size) {
  WriteRecords(store::kCustomerFile, [](std::vector<uint8_t>& bytes) {
    auto put = [&](const store::CustomerRecord& record) {
      auto encoded = store::EncodeCustomerRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    };
    put(store::HeaderCustomerRecord());
    for (int32_t c = 1; c <= kCustomers; ++c) {
      store::CustomerRecord customer = store::BlankCustomerRecord();
      customer.CustNumber = c;
      customer.CustLastName = Name(c);
      customer.CustLastSale = store::kNoDate;
      put(customer);
    }
  });
  store::InvoiceRecord erased = store::BlankInvoiceRecord();
  erased.InvCustName = std::string(store::kErasedMarker);
  erased.InvCustNumber = -1;
  erased.InvDate = erased.InvPaidDate = store::kNoDate;
  const auto erasedBytes = store::EncodeInvoiceRecord(erased);
  int handle = -1;
  if (common::FileCreate(store::kInvoiceFile, 0, handle) != 0) Fail("cannot create INVOICE.REC");
  std::vector<uint8_t> block;
  auto flush = [&] {
    uint32_t done = 0;
    int error = 0;
    common::BlockWrite(handle, block, done, error);
    if (error != 0) Fail("cannot write INVOICE.REC");
    block.clear();
  };
  const auto header = store::EncodeInvoiceRecord(store::HeaderInvoiceRecord());
  block.insert(block.end(), header.begin(), header.end());
  const int32_t every = std::max(1, size / erasedRecords);
  for (int32_t n = 1; n <= size; ++n) {
    if (n % every == every / 2 && n / every < erasedRecords) {
      block.insert(block.end(), erasedBytes.begin(), erasedBytes.end());
    } else {
      const auto bytes = store::EncodeInvoiceRecord(SampleInvoice(n));
      block.insert(block.end(), bytes.begin(), bytes.end());
    }
    if (block.size() >= (1u << 20)) flush();
  }
  flush();
  common::FileFlush(handle);
  common::FileClose(handle);
  store::RebuildResult rebuilt = store::RebuildIndexFiles();
  if (!rebuilt.done) Fail("the indexes: " + rebuilt.failure);
}

struct Timings {
  std::vector<double> reuse, append;
  double closing = 0;  // ours: the checkpoint when the data files close
};

// The batch platform, counting the forced writes.
class CountingPlatform : public platform::BatchPlatform {
 public:
  using platform::BatchPlatform::BatchPlatform;
  int flushes = 0;
  int FileFlush(int handle) override {
    ++flushes;
    return BatchPlatform::FileFlush(handle);
  }
  int DirectoryFlush(char drive) override {
    ++flushes;
    return BatchPlatform::DirectoryFlush(drive);
  }
};

struct Flushes {
  int inSaves = 0;  // during the saves (the checkpoints every kCheckpointEntries saves among them)
  int atClose = 0;  // the checkpoints when the files close
  int64_t journalBytes = 0;  // INVOICE.SVJ's length before each close, summed
  std::vector<double> perSave;
};
Flushes ourFlushes;

double Mean(const Timings& t) {
  double sum = t.closing;
  for (double v : t.reuse) sum += v;
  for (double v : t.append) sum += v;
  const size_t n = t.reuse.size() + t.append.size();
  return n == 0 ? 0 : sum / static_cast<double>(n);
}

// saves saves, numbered from first on.
Timings TimeOurSaves(int saves, int32_t first) {
  Timings t;
  store::ResetStoreState();
  store::RecoverInterruptedSave();
  if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) Fail("cannot open the data files");
  store::InvoiceRecNo = 2;
  store::LoadInvoiceFields();
  const store::InvoiceFieldTable sample = store::InvoiceFields;
  control::ReportMode = "INVNEW";
  control::NextInvoiceBase = first;
  auto& counting = static_cast<CountingPlatform&>(platform::Current());
  for (int i = 0; i < saves; ++i) {
    store::InvoiceFields = sample;
    store::InvoiceFields[1] = std::to_string(control::NextInvoiceBase);
    store::InvoiceFields[5] = "12/31/26";
    store::InvoiceFields[6] = "01/01/50";
    const int32_t count = store::InvoiceRecordCount();
    const int flushesBefore = counting.flushes;
    const auto start = Clock::now();
    if (!billing::SaveInvoice()) Fail("a save was refused");
    const double took = Micros(Clock::now() - start);
    const int flushed = counting.flushes - flushesBefore;
    ourFlushes.inSaves += flushed;
    ourFlushes.perSave.push_back(flushed);
    (store::InvoiceRecNo <= count ? t.reuse : t.append).push_back(took);
  }
  // The entries' bytes (the file goes on in zeros that the next entries overwrite).
  int journal = -1;
  if (common::FileOpen(store::kSaveJournalFile, platform::Access::kRead, journal) == 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(common::FileSize(journal), 0)));
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(journal, bytes, done, error);
    common::FileClose(journal);
    bytes.resize(done);
    for (const store::ChangeEntry& entry : store::DecodeJournalEntries(bytes).changes) {
      ourFlushes.journalBytes += static_cast<int64_t>(store::EncodeChangeEntry(entry).size());
    }
  }
  const int flushesBefore = counting.flushes;
  const auto start = Clock::now();
  store::CheckpointSaveJournal();
  t.closing = Micros(Clock::now() - start);
  ourFlushes.atClose += counting.flushes - flushesBefore;
  store::CloseDataFiles();
  return t;
}

void Check(int code, sqlite3* db, const char* what) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
    Fail(std::string(what) + ": " + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) {
  Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

// The same data in SQLite: the records keyed by record number, and the three invoice indexes.
void MakeSqlite(const std::string& path) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  Exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF;");
  Exec(db,
       "CREATE TABLE invoices(record INTEGER PRIMARY KEY, bytes BLOB NOT NULL) WITHOUT ROWID;"
       "CREATE TABLE invname(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;"
       "CREATE TABLE invnumb(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;"
       "CREATE TABLE accrec(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;");
  Exec(db, "BEGIN");
  sqlite3_stmt* row = nullptr;
  sqlite3_stmt* keys[3] = {};
  Check(sqlite3_prepare_v2(db, "INSERT INTO invoices VALUES(?, ?)", -1, &row, nullptr), db, "prepare");
  const char* tables[3] = {"invname", "invnumb", "accrec"};
  for (int i = 0; i < 3; ++i) {
    std::string sql = std::string("INSERT OR IGNORE INTO ") + tables[i] + " VALUES(?, ?)";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &keys[i], nullptr), db, "prepare");
  }
  auto key = [](sqlite3_stmt* statement, const std::string& bytes, int32_t record) {
    sqlite3_bind_blob(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, record);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  };
  store::ForEachInvoiceRecord(store::kInvoiceFile, [&](int32_t r, const store::InvoiceRecord& record) {
    const auto bytes = store::EncodeInvoiceRecord(record);
    sqlite3_bind_int(row, 1, r);
    sqlite3_bind_blob(row, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_step(row);
    sqlite3_reset(row);
    const store::InvoiceKeys k = store::KeysOfInvoice(record, r);
    key(keys[0], k.name, r);
    key(keys[1], k.number, r);
    if (k.receivable) key(keys[2], k.name, r);
  });
  Exec(db, "COMMIT");
  sqlite3_finalize(row);
  for (sqlite3_stmt* statement : keys) sqlite3_finalize(statement);
  sqlite3_close(db);
}

// The saves in SQLite: a reuse deletes the erased record's two keys and replaces its row; an
// append adds a row; both add the three keys. One transaction each.
Timings TimeSqliteSaves(const std::string& path, const char* journalMode, int count, int32_t firstNumber) {
  Timings t;
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  const auto bytes = std::filesystem::file_size(path);
  Exec(db, std::string("PRAGMA journal_mode=") + journalMode +
               "; PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE;" + " PRAGMA cache_size=-" +
               std::to_string(bytes / 1024 + 1024) + ";");
  Exec(db, "SELECT count(*) FROM invname; SELECT count(*) FROM invoices;");  // the cache holds the data
  sqlite3_stmt *erased = nullptr, *dropKey = nullptr, *dropNumber = nullptr, *putRow = nullptr;
  sqlite3_stmt* putKey[3] = {};
  Check(sqlite3_prepare_v2(db, "SELECT key, record FROM invname WHERE key >= ? ORDER BY key LIMIT 1", -1, &erased,
                           nullptr),
        db, "prepare");
  Check(sqlite3_prepare_v2(db, "DELETE FROM invname WHERE key = ?", -1, &dropKey, nullptr), db, "prepare");
  Check(sqlite3_prepare_v2(db, "DELETE FROM invnumb WHERE key = ? AND record = ?", -1, &dropNumber, nullptr), db,
        "prepare");
  Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO invoices VALUES(?, ?)", -1, &putRow, nullptr), db, "prepare");
  const char* tables[3] = {"invname", "invnumb", "accrec"};
  for (int i = 0; i < 3; ++i) {
    std::string sql = std::string("INSERT INTO ") + tables[i] + " VALUES(?, ?)";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &putKey[i], nullptr), db, "prepare");
  }
  sqlite3_stmt* last = nullptr;
  Check(sqlite3_prepare_v2(db, "SELECT max(record) FROM invoices", -1, &last, nullptr), db, "prepare");
  const std::string marker(store::kErasedMarker);
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    Exec(db, "BEGIN");
    int32_t record = 0;
    sqlite3_bind_blob(erased, 1, marker.data(), static_cast<int>(marker.size()), SQLITE_STATIC);
    bool reuse = false;
    if (sqlite3_step(erased) == SQLITE_ROW &&
        std::string(static_cast<const char*>(sqlite3_column_blob(erased, 0)), marker.size()) == marker) {
      reuse = true;
      record = sqlite3_column_int(erased, 1);
    }
    sqlite3_reset(erased);
    if (reuse) {
      const std::string nameKey = store::ErasedInvoiceNameKey(record);
      const std::string numberKey = store::NumberKeyOf(record);
      sqlite3_bind_blob(dropKey, 1, nameKey.data(), 34, SQLITE_STATIC);
      Check(sqlite3_step(dropKey), db, "delete");
      sqlite3_reset(dropKey);
      sqlite3_bind_blob(dropNumber, 1, numberKey.data(), 4, SQLITE_STATIC);
      sqlite3_bind_int(dropNumber, 2, record);
      Check(sqlite3_step(dropNumber), db, "delete");
      sqlite3_reset(dropNumber);
    } else {
      Check(sqlite3_step(last), db, "max");
      record = sqlite3_column_int(last, 0) + 1;
      sqlite3_reset(last);
    }
    store::InvoiceRecord invoice = SampleInvoice(firstNumber + i);
    invoice.InvPaidDate = store::kNoDate;
    const auto bytes804 = store::EncodeInvoiceRecord(invoice);
    sqlite3_bind_int(putRow, 1, record);
    sqlite3_bind_blob(putRow, 2, bytes804.data(), static_cast<int>(bytes804.size()), SQLITE_STATIC);
    Check(sqlite3_step(putRow), db, "row");
    sqlite3_reset(putRow);
    const store::InvoiceKeys k = store::KeysOfInvoice(invoice, record);
    const std::string* values[3] = {&k.name, &k.number, &k.name};
    for (int j = 0; j < 3; ++j) {
      sqlite3_bind_blob(putKey[j], 1, values[j]->data(), static_cast<int>(values[j]->size()), SQLITE_STATIC);
      sqlite3_bind_int(putKey[j], 2, record);
      Check(sqlite3_step(putKey[j]), db, "key");
      sqlite3_reset(putKey[j]);
    }
    Exec(db, "COMMIT");
    (reuse ? t.reuse : t.append).push_back(Micros(Clock::now() - start));
  }
  for (sqlite3_stmt* statement : {erased, dropKey, dropNumber, putRow, last, putKey[0], putKey[1], putKey[2]}) {
    sqlite3_finalize(statement);
  }
  // As ours at the close: in WAL mode the log's checkpoint into the database (which the close
  // would make; the close itself also frees the page cache, which is no work of a save's).
  if (std::string(journalMode) == "WAL") {
    const auto start = Clock::now();
    Exec(db, "PRAGMA wal_checkpoint(FULL);");
    t.closing = Micros(Clock::now() - start);
  }
  sqlite3_close(db);
  return t;
}

// The median over the runs of each run's median (reuse, append) and mean.
struct Figures {
  double reuse = 0, append = 0, mean = 0;
};
Figures MedianOfRuns(const std::vector<Timings>& runs) {
  std::vector<double> reuse, append, means;
  for (const Timings& run : runs) {
    reuse.push_back(Median(run.reuse));
    append.push_back(Median(run.append));
    means.push_back(Mean(run));
  }
  return {Median(reuse), Median(append), Median(means)};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int32_t> sizes;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      sizes.push_back(std::atoi(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {10000, 1000000};
  std::printf("medians of %d runs of %d saves each (%d taking an erased record over, %d appended)\n", runs,
              kReuses + kAppends, kReuses, kAppends);
  std::printf("%-9s %-7s %14s %16s %16s %8s\n", "invoices", "save", "ours (us)", "SQLite DELETE", "SQLite WAL",
              "ratio");
  for (int32_t size : sizes) {
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("save_bench_" + std::to_string(size) + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    std::vector<Timings> ours(static_cast<size_t>(runs)), deleteMode(ours), walMode(ours);
    Flushes flushes;
    {
      CountingPlatform batch(directory.string());
      common::RunProgram(batch, [&] {
        erasedRecords = runs * kReuses;
        MakeDataSet(size);
        const std::string rollback = (directory / "delete.db").string();
        const std::string wal = (directory / "wal.db").string();
        MakeSqlite(rollback);
        std::filesystem::copy_file(rollback, wal);
        // The runs' reuses first (while erased records last), then their appends.
        int32_t number = size + 1;
        ourFlushes = Flushes{};
        for (int phase = 0; phase < 2; ++phase) {
          const int count = phase == 0 ? kReuses : kAppends;
          for (size_t run = 0; run < ours.size(); ++run, number += count) {
            auto add = [](Timings& into, const Timings& more) {
              into.reuse.insert(into.reuse.end(), more.reuse.begin(), more.reuse.end());
              into.append.insert(into.append.end(), more.append.begin(), more.append.end());
              into.closing += more.closing;
            };
            add(ours[run], TimeOurSaves(count, number));
            add(deleteMode[run], TimeSqliteSaves(rollback, "DELETE", count, number));
            add(walMode[run], TimeSqliteSaves(wal, "WAL", count, number));
          }
        }
        flushes = ourFlushes;
      });
    }
    const Figures a = MedianOfRuns(ours), b = MedianOfRuns(deleteMode), c = MedianOfRuns(walMode);
    const struct {
      const char* what;
      double a, b, c;
    } kRows[] = {{"reuse", a.reuse, b.reuse, c.reuse}, {"append", a.append, b.append, c.append},
                 {"mean", a.mean, b.mean, c.mean}};
    for (const auto& row : kRows) {
      const double best = std::min(row.b, row.c);
      std::printf("%-9d %-7s %14.0f %16.0f %16.0f %8.2f\n", size, row.what, row.a, row.b, row.c,
                  best > 0 ? row.a / best : 0.0);
    }
    const size_t saves = flushes.perSave.size();
    std::printf("%-9d forced writes of ours: %.0f per save (median); %d in all %zu saves (%.2f each, the "
                "checkpoints and the journal's first directory entry included); %d at each close\n",
                size, Median(flushes.perSave), flushes.inSaves, saves,
                saves > 0 ? static_cast<double>(flushes.inSaves) / static_cast<double>(saves) : 0.0,
                flushes.atClose / (2 * runs));
    const double entry = saves > 0 ? static_cast<double>(flushes.journalBytes) / static_cast<double>(saves) : 0.0;
    std::printf("%-9d journal: %.0f bytes per save; a checkpoint after %d entries or %u bytes, so after %.0f saves\n",
                size, entry, store::kCheckpointEntries, store::kCheckpointBytes,
                entry > 0 ? std::min<double>(store::kCheckpointEntries, store::kCheckpointBytes / entry + 1)
                          : static_cast<double>(store::kCheckpointEntries));
    std::fflush(stdout);
    std::filesystem::remove_all(directory);
  }
  return 0;
}

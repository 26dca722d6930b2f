// The data tool from outside, on a Release build, against its references in one run:
//  - kvdata demo (fresh directory each run) against cp -r of the directory it makes, against the
//    same copy with every copied file forced to disk (the demo forces its files to disk before it
//    puts them in place), and against SQLite making the same data: the record bytes and the keys
//    (read beforehand, not timed) inserted into two tables of a new database, the five indexes
//    made, and the transaction committed with synchronous=FULL (journal_mode=OFF, exclusive
//    locking, a cache as large as the data);
//  - kvdata reindex against SQLite building the same five indexes (CREATE INDEX on a table
//    loaded with the same keys, with locking_mode=EXCLUSIVE, a cache as large as the data,
//    synchronous=OFF and no journal: a rebuild forces nothing to disk before its end either)
//    and against cat of the data files;
//  - kvdata check against cat of the data files, with the peak memory of each program;
//  - kvdata export of the invoices to a file against cat of INVOICE.REC to a file (both on the
//    same disk, warm cache);
//  - kvdata import of that export and of the customers' (into a directory kvdata init has just
//    made, not timed) against the sqlite3 program loading the same two CSV files with .import
//    --csv into two tables WITHOUT ROWID (the customer and invoice numbers their primary keys,
//    which stand for CUSTNUMB.NDX and INVNUMB.NDX) with the three other indexes made beforehand,
//    synchronous=FULL, in one transaction, and against cp -r of the directory with every file
//    forced to disk. SQLite's primary keys refuse the erased records (all numbered 0, about 2 % of
//    the rows), so it loads a little less than the import does.
// The peak memory is the largest resident set the kernel saw of the program (as /usr/bin/time
// tells it): it counts the pages of files a program has mapped (kvdata check reads the invoice
// file through a window of a few megabytes mapped at a time) as well as its own.
// Each is run once to warm up, then RUNS times; medians with the spread (lowest to highest).
//
//   kvdata_bench [INVOICES...] [--runs RUNS]     (default: 100000 1000000, 5 runs)
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/batch_platform.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/records/record_keys.h"
#include "store/records/record_scan.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

void Fail(const std::string& what) {
  std::fprintf(stderr, "kvdata_bench: %s\n", what.c_str());
  std::exit(1);
}

// One run of a program: wall seconds and peak memory in KB.
struct Run {
  double seconds = 0;
  long peakKb = 0;
};

// output: the file the program's standard output goes to (made anew), else /dev/null. The peak
// memory is that of the program alone: a child of this program would count this program's pages
// too (the kernel keeps the largest resident set a process had before its exec), so the program
// is started under /usr/bin/time, where it is there, which tells the program's own.
Run RunProgram(const std::vector<std::string>& args, const std::string& output = "") {
  static const bool timed = ::access("/usr/bin/time", X_OK) == 0;
  char peakFile[] = "/tmp/miro-kvdata-bench-peak-XXXXXX";
  int peakFd = timed ? mkstemp(peakFile) : -1;
  std::vector<std::string> command;
  if (peakFd >= 0) {
    ::close(peakFd);
    command = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
  }
  command.insert(command.end(), args.begin(), args.end());
  auto start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    int out = output.empty() ? null : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    dup2(out, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail("failed: " + args[0] + " " + (args.size() > 1 ? args[1] : ""));
  }
  Run run{std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss};
  if (peakFd >= 0) {
    if (std::FILE* file = std::fopen(peakFile, "r")) {
      long kb = 0;
      if (std::fscanf(file, "%ld", &kb) == 1) run.peakKb = kb;
      std::fclose(file);
    }
    ::unlink(peakFile);
  }
  return run;
}

std::vector<std::string> DataFiles(const std::string& directory) {
  std::vector<std::string> files;
  for (const char* name : {"CUSTOMER.REC", "INVOICE.REC", "CUSTNAME.NDX", "CUSTNUMB.NDX", "INVNAME.NDX", "INVNUMB.NDX",
                           "ACCREC.NDX"}) {
    files.push_back(directory + "/" + name);
  }
  return files;
}

void Check(int code, sqlite3* db, const char* what) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) Fail(std::string(what) + ": " + sqlite3_errmsg(db));
}

// A new SQLite database with its two tables and their insert statements.
struct SqliteTables {
  sqlite3* db = nullptr;
  sqlite3_stmt* customer = nullptr;
  sqlite3_stmt* invoice = nullptr;
};

// synchronous: SQLite's setting for it (OFF, FULL); cacheKb: the page cache, in KiB.
SqliteTables OpenTables(const std::string& path, const char* synchronous, uintmax_t cacheKb, const char* tables) {
  SqliteTables t;
  fs::remove(path);
  std::string pragmas = std::string("PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=") + synchronous +
                        "; PRAGMA journal_mode=OFF; PRAGMA cache_size=-" + std::to_string(cacheKb) + ";";
  Check(sqlite3_open(path.c_str(), &t.db), t.db, "open");
  Check(sqlite3_exec(t.db, pragmas.c_str(), nullptr, nullptr, nullptr), t.db, "pragma");
  Check(sqlite3_exec(t.db, tables, nullptr, nullptr, nullptr), t.db, "create");
  Check(sqlite3_prepare_v2(t.db, "INSERT INTO customers VALUES(?, ?, ?)", -1, &t.customer, nullptr), t.db, "prepare");
  Check(sqlite3_prepare_v2(t.db, "INSERT INTO invoices VALUES(?, ?, ?, ?)", -1, &t.invoice, nullptr), t.db, "prepare");
  return t;
}

// The five indexes of the data files.
constexpr const char* kCreateIndexes =
    "CREATE INDEX custname ON customers(name);"
    "CREATE INDEX custnumb ON customers(number);"
    "CREATE INDEX invname ON invoices(name);"
    "CREATE INDEX invnumb ON invoices(number);"
    "CREATE INDEX accrec ON invoices(name) WHERE unpaid = 1;";

// The keys of the five indexes loaded into two SQLite tables (not timed), then the five indexes
// made (timed).
double RunSqliteIndexes(const std::string& directory, const std::string& path) {
  auto size = fs::file_size(directory + "/INVOICE.REC") / 804 * 120 / 1024 + 65536;
  auto [db, customer, invoice] = OpenTables(path, "OFF", size,
                                            "CREATE TABLE customers(name BLOB, number BLOB, record INTEGER);"
                                            "CREATE TABLE invoices(name BLOB, number BLOB, unpaid INTEGER, record INTEGER);"
                                            "BEGIN;");
  {
    platform::BatchPlatform batch(directory);
    platform::ProgramScope scope(batch);
    store::ForEachCustomerRecord("CUSTOMER.REC", [&](int32_t r, const store::CustomerRecord& record) {
      store::CustomerKeys keys = store::KeysOfCustomer(record);
      if (!keys.indexed) return;
      sqlite3_bind_blob(customer, 1, keys.name.data(), static_cast<int>(keys.name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(customer, 2, keys.number.data(), 4, SQLITE_TRANSIENT);
      sqlite3_bind_int(customer, 3, r);
      Check(sqlite3_step(customer), db, "insert");
      sqlite3_reset(customer);
    });
    store::ForEachInvoiceRecord("INVOICE.REC", [&](int32_t r, const store::InvoiceRecord& record) {
      store::InvoiceKeys keys = store::KeysOfInvoice(record, r);
      sqlite3_bind_blob(invoice, 1, keys.name.data(), static_cast<int>(keys.name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(invoice, 2, keys.number.data(), 4, SQLITE_TRANSIENT);
      sqlite3_bind_int(invoice, 3, keys.receivable ? 1 : 0);
      sqlite3_bind_int(invoice, 4, r);
      Check(sqlite3_step(invoice), db, "insert");
      sqlite3_reset(invoice);
    });
  }
  sqlite3_finalize(customer);
  sqlite3_finalize(invoice);
  Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
  auto start = Clock::now();
  Check(sqlite3_exec(db, kCreateIndexes, nullptr, nullptr, nullptr), db, "create index");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_close(db);
  fs::remove(path);
  return seconds;
}

// cp -r, then every copied file and the directory forced to disk.
Run CopyToDisk(const std::string& from, const std::string& to) {
  auto start = Clock::now();
  Run copied = RunProgram({"cp", "-r", from, to});
  for (const auto& entry : fs::directory_iterator(to)) {
    int fd = ::open(entry.path().c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) Fail("cannot force " + entry.path().string() + " to disk");
    ::close(fd);
  }
  int dir = ::open(to.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) Fail("cannot force " + to + " to disk");
  ::close(dir);
  return {std::chrono::duration<double>(Clock::now() - start).count(), copied.peakKb};
}

// The demo's records with their keys, as SQLite is given them.
struct SqliteRows {
  struct Row {
    std::vector<uint8_t> record, name, number;
    int unpaid = 0;
  };
  std::vector<Row> customers, invoices;
};

SqliteRows ReadRows(const std::string& directory) {
  SqliteRows rows;
  platform::BatchPlatform batch(directory);
  platform::ProgramScope scope(batch);
  store::ForEachCustomerRecord("CUSTOMER.REC", [&](int32_t, const store::CustomerRecord& record) {
    store::CustomerKeys keys = store::KeysOfCustomer(record);
    if (!keys.indexed) return;
    store::CustomerBytes bytes = store::EncodeCustomerRecord(record);
    rows.customers.push_back({{bytes.begin(), bytes.end()},
                              {keys.name.begin(), keys.name.end()},
                              {keys.number.begin(), keys.number.begin() + 4},
                              0});
  });
  store::ForEachInvoiceRecord("INVOICE.REC", [&](int32_t r, const store::InvoiceRecord& record) {
    store::InvoiceKeys keys = store::KeysOfInvoice(record, r);
    store::InvoiceBytes bytes = store::EncodeInvoiceRecord(record);
    rows.invoices.push_back({{bytes.begin(), bytes.end()},
                             {keys.name.begin(), keys.name.end()},
                             {keys.number.begin(), keys.number.begin() + 4},
                             keys.receivable ? 1 : 0});
  });
  return rows;
}

void BindBlob(sqlite3_stmt* statement, int column, const std::vector<uint8_t>& bytes) {
  sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// SQLite making the same data files: the rows inserted, the five indexes made, one commit to disk.
double RunSqliteDemo(const SqliteRows& rows, const std::string& path, uintmax_t dataBytes) {
  auto start = Clock::now();
  auto [db, customer, invoice] = OpenTables(path, "FULL", dataBytes * 2 / 1024 + 65536,
                                            "BEGIN;"
                                            "CREATE TABLE customers(record BLOB, name BLOB, number BLOB);"
                                            "CREATE TABLE invoices(record BLOB, name BLOB, number BLOB, unpaid INTEGER);");
  for (const SqliteRows::Row& row : rows.customers) {
    BindBlob(customer, 1, row.record);
    BindBlob(customer, 2, row.name);
    BindBlob(customer, 3, row.number);
    Check(sqlite3_step(customer), db, "insert");
    sqlite3_reset(customer);
  }
  for (const SqliteRows::Row& row : rows.invoices) {
    BindBlob(invoice, 1, row.record);
    BindBlob(invoice, 2, row.name);
    BindBlob(invoice, 3, row.number);
    sqlite3_bind_int(invoice, 4, row.unpaid);
    Check(sqlite3_step(invoice), db, "insert");
    sqlite3_reset(invoice);
  }
  sqlite3_finalize(customer);
  sqlite3_finalize(invoice);
  Check(sqlite3_exec(db, kCreateIndexes, nullptr, nullptr, nullptr), db, "create index");
  Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  fs::remove(path);
  return seconds;
}

// The sqlite3 program's script loading the two CSV files: the tables from their column rows.
std::string SqliteImportScript(const std::string& customers, const std::string& invoices) {
  auto columns = [](const std::string& csv, const std::string& key) {
    std::FILE* file = std::fopen(csv.c_str(), "r");
    if (file == nullptr) Fail("cannot read " + csv);
    char line[8192];
    if (std::fgets(line, sizeof line, file) == nullptr) Fail("cannot read " + csv);
    std::fclose(file);
    std::string names(line);
    while (!names.empty() && (names.back() == '\n' || names.back() == '\r')) names.pop_back();
    std::string table;
    size_t start = 0;
    while (start <= names.size()) {
      size_t comma = names.find(',', start);
      std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      table += (table.empty() ? "" : ", ") + name + (name == key ? " INTEGER PRIMARY KEY" : "");
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return table;
  };
  return "PRAGMA synchronous=FULL;\n"
         "BEGIN;\n"
         "CREATE TABLE customers(" + columns(customers, "CustNumber") + ") WITHOUT ROWID;\n"
         "CREATE TABLE invoices(" + columns(invoices, "InvNumber") + ") WITHOUT ROWID;\n"
         "CREATE INDEX custname ON customers(CustLastName, CustNumber);\n"
         "CREATE INDEX invname ON invoices(InvCustName, InvCustNumber, InvDate);\n"
         "CREATE INDEX accrec ON invoices(InvCustName, InvCustNumber, InvDate) WHERE InvPaidDate = '';\n"
         ".import --csv --skip 1 " + customers + " customers\n"
         ".import --csv --skip 1 " + invoices + " invoices\n"
         "COMMIT;\n";
}

bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Summary : bench::Figures {
  long peakKb = 0;
};

Summary Summarize(const std::vector<Run>& runs) {
  std::vector<double> seconds;
  Summary s;
  for (const Run& run : runs) {
    seconds.push_back(run.seconds);
    s.peakKb = std::max(s.peakKb, run.peakKb);
  }
  static_cast<bench::Figures&>(s) = bench::Summarize(seconds);
  return s;
}

// Warm-up, then the runs.
std::vector<Run> Repeat(int runs, const std::function<Run()>& once) {
  once();
  std::vector<Run> all;
  for (int r = 0; r < runs; ++r) all.push_back(once());
  return all;
}

void Row(const char* what, const Summary& s, const Summary* reference, bool memory) {
  std::printf("  %-34s %8.3f s [%.3f-%.3f]", what, s.median, s.low, s.high);
  if (reference != nullptr) std::printf("  %6.2fx", s.median / reference->median);
  if (memory) std::printf("  peak %.1f MB", static_cast<double>(s.peakKb) / 1024.0);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      sizes.push_back(std::atoi(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {100000, 1000000};
  char pattern[] = "/tmp/miro-kvdata-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("cannot make a temporary directory");
  std::string root = pattern;
  const std::string kvdata = KVDATA_PROGRAM;
  for (int invoices : sizes) {
    std::string data = root + "/data", copy = root + "/copy";
    std::string customers = std::to_string(std::max(50, invoices / 50));
    std::vector<std::string> demoArgs{kvdata, "demo", data, "--invoices", std::to_string(invoices), "--customers",
                                      customers, "--today", "2026-12-31"};
    Summary demo = Summarize(Repeat(runs, [&] {
      fs::remove_all(data);
      return RunProgram(demoArgs);
    }));
    Summary copied = Summarize(Repeat(runs, [&] {
      fs::remove_all(copy);
      return RunProgram({"cp", "-r", data, copy});
    }));
    Summary copiedToDisk = Summarize(Repeat(runs, [&] {
      fs::remove_all(copy);
      return CopyToDisk(data, copy);
    }));
    fs::remove_all(copy);
    std::vector<std::string> catArgs{"cat"};
    for (const std::string& file : DataFiles(data)) catArgs.push_back(file);
    Summary cat = Summarize(Repeat(runs, [&] { return RunProgram(catArgs); }));
    Summary reindex = Summarize(Repeat(runs, [&] { return RunProgram({kvdata, "reindex", data}); }));
    Summary sqlite = Summarize(Repeat(runs, [&] { return Run{RunSqliteIndexes(data, root + "/i.sqlite"), 0}; }));
    Summary check = Summarize(Repeat(runs, [&] { return RunProgram({kvdata, "check", data}); }));
    // Export to a file of the same disk, and cat of the record file to one.
    std::string csvOut = root + "/out.csv";
    Summary catInvoices =
        Summarize(Repeat(runs, [&] { return RunProgram({"cat", data + "/INVOICE.REC"}, root + "/out.rec"); }));
    fs::remove(root + "/out.rec");
    Summary exported =
        Summarize(Repeat(runs, [&] { return RunProgram({kvdata, "export", data, "invoices"}, csvOut); }));
    // The import of the export, into a new directory each time.
    std::string customersCsv = root + "/customers.csv", invoicesCsv = root + "/invoices.csv";
    RunProgram({kvdata, "export", data, "customers"}, customersCsv);
    RunProgram({kvdata, "export", data, "invoices"}, invoicesCsv);
    fs::remove(csvOut);
    std::string target = root + "/imported";
    Summary imported = Summarize(Repeat(runs, [&] {
      fs::remove_all(target);
      RunProgram({kvdata, "init", target});
      return RunProgram({kvdata, "import", target, "--customers", customersCsv, "--invoices", invoicesCsv});
    }));
    for (const char* name : {"CUSTOMER.REC", "INVOICE.REC"}) {
      if (std::system(("cmp -s " + data + "/" + name + " " + target + "/" + name).c_str()) != 0) {
        Fail(std::string("the imported ") + name + " differs from the exported one");
      }
    }
    fs::remove_all(target);
    Summary sqliteImport;
    bool sqliteCli = HaveProgram("sqlite3");
    if (sqliteCli) {
      std::string script = root + "/import.sql", database = root + "/import.sqlite";
      std::FILE* file = std::fopen(script.c_str(), "w");
      std::string text = SqliteImportScript(customersCsv, invoicesCsv);
      if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        Fail("cannot write " + script);
      }
      sqliteImport = Summarize(Repeat(runs, [&] {
        fs::remove(database);
        return RunProgram({"sqlite3", database, ".read " + script});
      }));
      fs::remove(database);
      fs::remove(script);
    }
    fs::remove(customersCsv);
    fs::remove(invoicesCsv);
    // Last, so that the rows held in this process are not in the programs' peak memory.
    uintmax_t dataBytes = 0;
    for (const std::string& file : DataFiles(data)) dataBytes += fs::file_size(file);
    Summary sqliteDemo;
    {
      SqliteRows rows = ReadRows(data);
      sqliteDemo = Summarize(Repeat(runs, [&] { return Run{RunSqliteDemo(rows, root + "/d.sqlite", dataBytes), 0}; }));
    }
    std::printf("\n%d invoices, %s customers (%.0f MB of data files); median [lowest-highest] of %d runs, ratio to the reference\n",
                invoices, customers.c_str(), static_cast<double>(dataBytes) / 1e6, runs);
    Row("cp -r of the directory", copied, nullptr, false);
    Row("kvdata demo", demo, &copied, true);
    Row("cp -r, forced to disk", copiedToDisk, nullptr, false);
    Row("kvdata demo, to that", demo, &copiedToDisk, false);
    Row("SQLite making the same data", sqliteDemo, nullptr, false);
    Row("kvdata demo, to SQLite", demo, &sqliteDemo, false);
    Row("cat of the data files", cat, nullptr, false);
    Row("SQLite CREATE INDEX x5", sqlite, nullptr, false);
    Row("kvdata reindex, to SQLite", reindex, &sqlite, true);
    Row("kvdata reindex, to cat", reindex, &cat, false);
    Row("kvdata check, to cat", check, &cat, true);
    Row("kvdata demo, to cat", demo, &cat, false);
    Row("cat INVOICE.REC > file", catInvoices, nullptr, false);
    Row("kvdata export invoices > file", exported, &catInvoices, true);
    Row("kvdata import, to cp -r forced", imported, &copiedToDisk, true);
    if (sqliteCli) {
      Row("sqlite3 .import of the same CSV", sqliteImport, nullptr, false);
      Row("kvdata import, to sqlite3", imported, &sqliteImport, false);
    } else {
      std::printf("  (no sqlite3 program: the import is not measured against it)\n");
    }
    fs::remove_all(data);
  }
  fs::remove_all(root);
  return 0;
}

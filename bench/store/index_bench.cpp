// The index files against SQLite and against a plain sequential read, on the same machine in one
// run: IndexInsert of 100,000 random 34-byte keys into a new index, IndexFind of every one of them,
// and a full IndexNext walk; SQLite does the same work on a table with an index on the key (one
// statement per operation, synchronous=OFF, journal_mode=OFF). Prints the times and the ratios.
//
//   store_bench [KEYS]
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/batch_platform.h"
#include "store/index/btree_index.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::vector<std::string> RandomKeys(size_t count) {
  std::mt19937_64 random(20240611);
  std::vector<std::string> keys;
  keys.reserve(count);
  std::string key(34, ' ');
  while (keys.size() < count) {
    for (char& c : key) c = static_cast<char>(32 + random() % 95);
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::shuffle(keys.begin(), keys.end(), random);
  return keys;
}

struct Times {
  double insert = 0;
  double find = 0;
  double walk = 0;
  size_t walked = 0;
};

void Fail(const char* what) {
  std::fprintf(stderr, "store_bench: %s\n", what);
  std::exit(1);
}

Times RunIndex(const std::string& directory, const std::vector<std::string>& keys) {
  platform::BatchPlatform batch(directory);
  platform::ProgramScope scope(batch);
  store::IndexFile index;
  if (store::IndexOpen(index, "BENCH.NDX", 34, 20, 6) != 0) Fail("cannot create BENCH.NDX");
  Times times;
  auto start = Clock::now();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (store::IndexInsert(index, keys[i], static_cast<int32_t>(i)) != 0) Fail("IndexInsert failed");
  }
  times.insert = Seconds(start);
  start = Clock::now();
  for (size_t i = 0; i < keys.size(); ++i) {
    int32_t record = 0;
    if (store::IndexFind(index, keys[i], record) != 0 || record != static_cast<int32_t>(i)) Fail("IndexFind failed");
  }
  times.find = Seconds(start);
  start = Clock::now();
  int32_t record = 0;
  std::string key;
  store::IndexFind(index, "", record);
  while (store::IndexNext(index, key, record) == 0) ++times.walked;
  times.walk = Seconds(start);
  store::IndexClose(index);
  return times;
}

// Reads BENCH.NDX from start to end in 64 KB blocks through the same file services.
double RunRawRead(const std::string& directory, size_t& bytes) {
  platform::BatchPlatform batch(directory);
  platform::ProgramScope scope(batch);
  int handle = -1;
  if (common::FileOpen("BENCH.NDX", 0, 0, handle) != 0) Fail("cannot open BENCH.NDX");
  std::vector<uint8_t> block(65536);
  auto start = Clock::now();
  bytes = 0;
  while (true) {
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(handle, block, done, error);
    bytes += done;
    if (error != 0) break;
  }
  double seconds = Seconds(start);
  common::FileClose(handle);
  return seconds;
}

void Check(int code, sqlite3* db, const char* what) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
    std::fprintf(stderr, "store_bench: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

// The two ways SQLite keeps such a map: a table with an index on the key, and a table that is
// itself a B-tree on the key (WITHOUT ROWID), which needs no second look-up per row.
const char* const kIndexedTable =
    "CREATE TABLE entries(key BLOB NOT NULL, record INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX entries_key ON entries(key);";
const char* const kKeyedTable = "CREATE TABLE entries(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;";

Times RunSqlite(const std::string& path, const std::vector<std::string>& keys, const char* schema) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  Check(sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF;", nullptr, nullptr, nullptr), db, "pragma");
  Check(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), db, "create");
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* walk = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO entries(key, record) VALUES(?, ?)", -1, &insert, nullptr), db, "prepare");
  Check(sqlite3_prepare_v2(db, "SELECT record FROM entries WHERE key = ?", -1, &find, nullptr), db, "prepare");
  Check(sqlite3_prepare_v2(db, "SELECT key, record FROM entries ORDER BY key", -1, &walk, nullptr), db, "prepare");
  Times times;
  auto start = Clock::now();
  for (size_t i = 0; i < keys.size(); ++i) {
    sqlite3_bind_blob(insert, 1, keys[i].data(), 34, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, static_cast<int>(i));
    Check(sqlite3_step(insert), db, "insert");
    sqlite3_reset(insert);
  }
  times.insert = Seconds(start);
  start = Clock::now();
  for (size_t i = 0; i < keys.size(); ++i) {
    sqlite3_bind_blob(find, 1, keys[i].data(), 34, SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW || sqlite3_column_int(find, 0) != static_cast<int>(i)) Fail("SELECT failed");
    sqlite3_reset(find);
  }
  times.find = Seconds(start);
  start = Clock::now();
  while (sqlite3_step(walk) == SQLITE_ROW) ++times.walked;
  times.walk = Seconds(start);
  sqlite3_finalize(insert);
  sqlite3_finalize(find);
  sqlite3_finalize(walk);
  sqlite3_close(db);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  char pattern[] = "/tmp/miro-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("cannot make a temporary directory");
  std::string directory = pattern;
  std::vector<std::string> keys = RandomKeys(count);

  Times index = RunIndex(directory, keys);
  size_t bytes = 0;
  double raw = RunRawRead(directory, bytes);
  Times indexed = RunSqlite(directory + "/indexed.sqlite", keys, kIndexedTable);
  Times keyed = RunSqlite(directory + "/keyed.sqlite", keys, kKeyedTable);
  std::filesystem::remove_all(directory);

  auto perOp = [&](double seconds) { return seconds / static_cast<double>(keys.size()) * 1e6; };
  std::printf("%zu random 34-byte keys, microseconds per key (ratio: index files / SQLite)\n\n", keys.size());
  std::printf("%-8s %12s %22s %28s\n", "", "index files", "SQLite, table + index", "SQLite, WITHOUT ROWID table");
  auto row = [&](const char* what, double ours, double a, double b) {
    std::printf("%-8s %12.3f %14.3f (%5.2fx) %20.3f (%5.2fx)\n", what, perOp(ours), perOp(a), ours / a, perOp(b),
                ours / b);
  };
  row("insert", index.insert, indexed.insert, keyed.insert);
  row("find", index.find, indexed.find, keyed.find);
  row("walk", index.walk, indexed.walk, keyed.walk);
  std::printf("\nraw sequential read of the index file's %zu bytes: %.2f ms; the walk takes %.1fx that\n", bytes,
              raw * 1e3, index.walk / raw);
  bool walkedAll = index.walked == keys.size() && indexed.walked == keys.size() && keyed.walked == keys.size();
  return walkedAll ? 0 : 1;
}

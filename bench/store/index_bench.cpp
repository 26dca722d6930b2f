// The index files against SQLite on the same machine in one run: IndexInsert (each with its undo
// journal, whole or not at all) of N random 34-byte keys into a new index, IndexFind of every one
// of them in another random order, and a full IndexNext walk. SQLite does the same work on a table
// that is itself a B-tree on the key (WITHOUT ROWID), one statement and so one transaction per
// insert, at its strongest fair setting: locking_mode=EXCLUSIVE (the data directory's lock gives
// the index files the same), a page cache as large as the database (twice its size), synchronous=OFF
// (no index write is forced to disk either), and for the inserts once with no journal
// (journal_mode=OFF) and once with a rollback journal (journal_mode=PERSIST, the quickest of the
// rollback journals in exclusive mode), which gives each insert the same all-or-nothing as the undo
// journal. (Reading through a mapping, mmap_size, changes none of SQLite's figures here: with a
// cache as large as the data its pages are in its own memory.) Each setting runs once to warm up,
// then RUNS times, the settings taking turns; the table gives the median and the spread (lowest to
// highest) in microseconds per key, and the ratios of the medians. The index files run as the
// programs open them (nodes read through the mapping of the file, the host's file cache), and once
// on a platform that maps no files, where they read with positioned reads into their node cache of
// a few megabytes.
//
//   store_bench [KEYS...] [--runs RUNS]      (default: 100000 1000000, 5 runs)
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/batch_platform.h"
#include "store/index/btree_index.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Fail(const std::string& what) {
  std::fprintf(stderr, "store_bench: %s\n", what.c_str());
  std::exit(1);
}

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

// Seconds of one run of each operation.
struct Times {
  double insert = 0;
  double find = 0;
  double walk = 0;
};

// The batch platform of the tools, but mapping no files: the index reads with positioned reads.
class UnmappedPlatform : public platform::BatchPlatform {
 public:
  using platform::BatchPlatform::BatchPlatform;
  int FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    return platform::Platform::FileReadMapped(handle, position, buffer, done);
  }
};

// mapped: the platform maps the index file (as the programs' platforms do).
Times RunIndex(const std::string& directory, const std::vector<std::string>& keys,
               const std::vector<size_t>& findOrder, bool mapped) {
  platform::BatchPlatform mapping(directory);
  UnmappedPlatform unmapped(directory);
  platform::ProgramScope scope(mapped ? static_cast<platform::Platform&>(mapping) : unmapped);
  std::filesystem::remove(directory + "/BENCH.NDX");
  store::IndexFile index;
  if (store::IndexOpen(index, "BENCH.NDX", 34, 20, 6) != 0) Fail("cannot create BENCH.NDX");
  Times times;
  auto start = Clock::now();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (store::IndexInsert(index, keys[i], static_cast<int32_t>(i)) != 0) Fail("IndexInsert failed");
  }
  times.insert = Seconds(start);
  start = Clock::now();
  for (size_t i : findOrder) {
    int32_t record = 0;
    if (store::IndexFind(index, keys[i], record) != 0 || record != static_cast<int32_t>(i)) Fail("IndexFind failed");
  }
  times.find = Seconds(start);
  start = Clock::now();
  int32_t record = 0;
  std::string key;
  size_t walked = 0;
  store::IndexFind(index, "", record);
  while (store::IndexNext(index, key, record) == 0) ++walked;
  times.walk = Seconds(start);
  if (walked != keys.size()) Fail("the walk missed keys");
  store::IndexClose(index);
  return times;
}

void Check(int code, sqlite3* db, const char* what) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) Fail(std::string(what) + ": " + sqlite3_errmsg(db));
}

Times RunSqlite(const std::string& path, const std::vector<std::string>& keys, const std::vector<size_t>& findOrder,
                const char* journal) {
  std::filesystem::remove(path);
  std::filesystem::remove(path + "-journal");
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  // A cache as large as the database: about 100 bytes a key with the pages' slack; in KB.
  std::string pragmas = "PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=OFF; PRAGMA journal_mode=" +
                        std::string(journal) + "; PRAGMA cache_size=-" +
                        std::to_string(std::max<size_t>(2048, keys.size() * 100 / 1024 * 2)) + ";";
  Check(sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr), db, "pragma");
  Check(sqlite3_exec(db, "CREATE TABLE entries(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr),
        db, "create");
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
  for (size_t i : findOrder) {
    sqlite3_bind_blob(find, 1, keys[i].data(), 34, SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW || sqlite3_column_int(find, 0) != static_cast<int>(i)) Fail("SELECT failed");
    sqlite3_reset(find);
  }
  times.find = Seconds(start);
  start = Clock::now();
  size_t walked = 0;
  while (sqlite3_step(walk) == SQLITE_ROW) {
    if (sqlite3_column_bytes(walk, 0) == 34) ++walked;
  }
  times.walk = Seconds(start);
  if (walked != keys.size()) Fail("the SQLite walk missed keys");
  sqlite3_finalize(insert);
  sqlite3_finalize(find);
  sqlite3_finalize(walk);
  sqlite3_close(db);
  return times;
}

// The median and the spread of one measurement over the runs, in microseconds per key.
struct Summary {
  double median = 0, low = 0, high = 0;
};

Summary Summarize(std::vector<double> seconds, size_t keys) {
  std::sort(seconds.begin(), seconds.end());
  auto perKey = [&](double s) { return s / static_cast<double>(keys) * 1e6; };
  size_t n = seconds.size();
  double median = n % 2 == 1 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
  return {perKey(median), perKey(seconds.front()), perKey(seconds.back())};
}

struct Setting {
  const char* name;
  std::function<Times()> run;
  std::vector<Times> times;
};

void Report(size_t keys, std::vector<Setting>& settings) {
  std::printf("\n%zu random 34-byte keys, microseconds per key: median [lowest-highest] of %zu runs\n", keys,
              settings[0].times.size());
  std::printf("%-42s %28s %28s %28s\n", "", "insert", "find", "walk");
  auto cell = [&](const Summary& s, const Summary& ours) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f [%.3f-%.3f] %5.2fx", s.median, s.low, s.high, ours.median / s.median);
    return std::string(text);
  };
  std::vector<std::array<Summary, 3>> all;
  for (Setting& setting : settings) {
    std::vector<double> insert, find, walk;
    for (const Times& t : setting.times) {
      insert.push_back(t.insert);
      find.push_back(t.find);
      walk.push_back(t.walk);
    }
    all.push_back({Summarize(insert, keys), Summarize(find, keys), Summarize(walk, keys)});
  }
  for (size_t s = 0; s < settings.size(); ++s) {
    std::printf("%-42s %28s %28s %28s\n", settings[s].name, cell(all[s][0], all[0][0]).c_str(),
                cell(all[s][1], all[0][1]).c_str(), cell(all[s][2], all[0][2]).c_str());
  }
  std::printf("(ratio: index files' median / that setting's median; below 1 the index files are quicker)\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    }
  }
  if (sizes.empty()) sizes = {100000, 1000000};
  char pattern[] = "/tmp/miro-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("cannot make a temporary directory");
  std::string directory = pattern;
  for (size_t count : sizes) {
    std::vector<std::string> keys = RandomKeys(count);
    std::vector<size_t> findOrder(keys.size());
    for (size_t i = 0; i < findOrder.size(); ++i) findOrder[i] = i;
    std::shuffle(findOrder.begin(), findOrder.end(), std::mt19937_64(7));
    std::vector<Setting> settings{
        {"index files (undo journal), mapped", [&] { return RunIndex(directory, keys, findOrder, true); }, {}},
        {"index files, pread and 4 MB node cache", [&] { return RunIndex(directory, keys, findOrder, false); }, {}},
        {"SQLite WITHOUT ROWID, rollback journal", [&] { return RunSqlite(directory + "/b.sqlite", keys, findOrder, "PERSIST"); }, {}},
        {"SQLite WITHOUT ROWID, journal_mode=OFF", [&] { return RunSqlite(directory + "/b.sqlite", keys, findOrder, "OFF"); }, {}},
    };
    for (Setting& setting : settings) setting.run();  // warm-up
    for (int r = 0; r < runs; ++r) {
      for (Setting& setting : settings) setting.times.push_back(setting.run());
    }
    Report(keys.size(), settings);
  }
  std::filesystem::remove_all(directory);
  return 0;
}

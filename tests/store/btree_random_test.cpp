// Thousands of mixed inserts, deletes, finds and walks against std::map, with the whole file
// checked after every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "store/index/btree_index.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::IndexFixture;

struct Shape {
  const char* name;
  int keyLength;
  int order;
  int pathDepth;
  int keySpace;  // keys are drawn from this many values
  int steps;
};

// Keys of the shape: binary keys for 4-byte indexes (their bytes do not sort like the numbers),
// padded texts otherwise.
std::string KeyFor(const Shape& shape, int n) {
  if (shape.keyLength == 4) return store_testing::Le32(static_cast<uint32_t>(n) * 2654435761u);
  return store_testing::NumberedKey(n, static_cast<size_t>(shape.keyLength));
}

// Makes the fixture's index a tree built by IndexBuild from every second key of the key space.
void BuildFromEverySecondKey(IndexFixture& f, const Shape& shape, std::map<std::string, int32_t>& expected) {
  for (int n = 0; n < shape.keySpace; n += 2) expected[KeyFor(shape, n)] = n + 1000000;
  std::vector<uint8_t> entries;
  for (const auto& [key, record] : expected) {
    entries.insert(entries.end(), key.begin(), key.end());
    std::string bytes = store_testing::Le32(static_cast<uint32_t>(record));
    entries.insert(entries.end(), bytes.begin(), bytes.end());
  }
  ASSERT_EQ(store::IndexClose(f.index), 0);
  ASSERT_EQ(std::remove(f.session.dir.File(f.name).c_str()), 0);
  ASSERT_EQ(store::IndexCreate(f.index, f.name, shape.keyLength, shape.order, shape.pathDepth), 0);
  ASSERT_EQ(store::IndexBuild(f.index, entries), 0);
  ASSERT_EQ(store::IndexClose(f.index), 0);
  ASSERT_EQ(store::IndexOpen(f.index, f.name, shape.keyLength, shape.order, shape.pathDepth), 0);
  EXPECT_EQ(f.FreeHead(), 0u);
}

// builtFirst: the sequence starts on a tree that IndexBuild made, not on an empty one. mapped: the
// nodes are read through the host's mapping of the file, not with positioned reads and the cache.
void RunAgainstMap(const Shape& shape, uint32_t seed, bool builtFirst = false, bool mapped = false) {
  SCOPED_TRACE(shape.name);
  IndexFixture f(shape.keyLength, shape.order, shape.pathDepth);
  f.session.host.options().mappedFiles = mapped;
  std::map<std::string, int32_t> expected;
  if (builtFirst) BuildFromEverySecondKey(f, shape, expected);
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  for (int step = 0; step < shape.steps; ++step) {
    std::string key = KeyFor(shape, pick(shape.keySpace));
    int32_t record = 0;
    int what = pick(10);
    // Insert more often in the first half, delete more often in the second, so the tree grows deep
    // and then shrinks back through every kind of underflow.
    bool growing = step < shape.steps / 2;
    if (what < (growing ? 5 : 3)) {
      auto recordNumber = static_cast<int32_t>(step + 1);
      int32_t existing = 0;
      int code = store::IndexInsert(f.index, key, recordNumber, &existing);
      if (expected.count(key) != 0) {
        ASSERT_EQ(code, store::kDuplicateKey) << "step " << step;
        ASSERT_EQ(existing, expected[key]) << "step " << step;
      } else {
        ASSERT_EQ(code, 0) << "step " << step;
        expected[key] = recordNumber;
      }
    } else if (what < 8) {
      int code = store::IndexDelete(f.index, key, record);
      if (expected.count(key) != 0) {
        ASSERT_EQ(code, 0) << "step " << step;
        ASSERT_EQ(record, expected[key]) << "step " << step;
        expected.erase(key);
      } else {
        ASSERT_EQ(code, store::kKeyNotFound) << "step " << step;
      }
    } else {
      // A find, then a short walk from there.
      int code = store::IndexFind(f.index, key, record);
      auto at = expected.lower_bound(key);
      if (at != expected.end() && at->first == key) {
        ASSERT_EQ(code, 0) << "step " << step;
        ASSERT_EQ(record, at->second) << "step " << step;
        ++at;
      } else {
        ASSERT_EQ(code, store::kKeyNotFound) << "step " << step;
      }
      for (int i = 0; i < 8; ++i, ++at) {
        std::string walked;
        code = store::IndexNext(f.index, walked, record);
        if (at == expected.end()) {
          ASSERT_EQ(code, store::kKeyNotFound) << "step " << step;
          break;
        }
        ASSERT_EQ(code, 0) << "step " << step;
        ASSERT_EQ(walked, at->first) << "step " << step;
        ASSERT_EQ(record, at->second) << "step " << step;
      }
    }
    store::IndexCheckResult check = f.Check();
    ASSERT_TRUE(check.problems.empty()) << "step " << step << ": " << check.problems.front();
    ASSERT_EQ(check.entries.size(), expected.size()) << "step " << step;
    auto e = expected.begin();
    for (const store::IndexEntry& entry : check.entries) {
      ASSERT_EQ(entry.key, e->first) << "step " << step;
      ASSERT_EQ(entry.record, e->second) << "step " << step;
      ++e;
    }
  }
}

TEST(IndexRandom, AgreesWithAMapAfterEveryStep) {
  const Shape kShapes[] = {
      {"order 2, text keys, deep tree", 34, 2, 12, 700, 6000},
      {"order 3, number keys", 4, 3, 12, 900, 6000},
      {"order 4, text keys", 34, 4, 12, 1200, 5000},
      {"order 20, text keys as the suite uses them", 34, 20, 6, 3000, 3000},
  };
  for (const Shape& shape : kShapes) RunAgainstMap(shape, 20240611u);
}

// The same sequence on trees that IndexBuild filled: its nodes take the inserts and deletes that
// follow as the index manager's own do.
TEST(IndexRandom, ABuiltTreeTakesInsertsAndDeletes) {
  const Shape kShapes[] = {
      {"order 2, text keys, deep tree", 34, 2, 12, 700, 3000},
      {"order 3, number keys", 4, 3, 12, 900, 3000},
      {"order 20, text keys as the suite uses them", 34, 20, 6, 6000, 2000},
  };
  for (const Shape& shape : kShapes) RunAgainstMap(shape, 20261231u, true);
}

TEST(IndexRandom, ReadsThroughTheMappingAgreeWithAMap) {
  const Shape kShapes[] = {
      {"order 2, text keys, deep tree", 34, 2, 12, 700, 4000},
      {"order 20, text keys as the suite uses them", 34, 20, 6, 3000, 3000},
  };
  for (const Shape& shape : kShapes) RunAgainstMap(shape, 20261230u, false, true);
}

}  // namespace

// The record sort (signed bytes, key columns, whole records moved) and the sort of a packing list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "packing/list_sorting.h"
#include "packing/packing_state.h"
#include "packing/sort_records.h"
#include "tests/support/session.h"

namespace {

using packing::Line;

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

TEST(SortRecords, BytesCompareAsSignedValues) {
  // Two-byte records, key = byte 1; byte 2 tells the records apart.
  std::vector<uint8_t> records = Bytes({0x41, 1, 0x00, 2, 0x80, 3, 0x7F, 4, 0xFF, 5, 0x01, 6});
  // After the records come the record length, the first and last key column, counted from 1 and
  // both included, and the number of records. As signed bytes 0x80 is -128 and 0xFF is -1, so both
  // sort before 0x00.
  packing::SortRecords(records, 2, 1, 1, 6);
  EXPECT_EQ(records, Bytes({0x80, 3, 0xFF, 5, 0x00, 2, 0x01, 6, 0x41, 1, 0x7F, 4}));
}

TEST(SortRecords, OnlyTheKeyColumnsDecide) {
  // Key = characters 2 to 3; character 1 and 4 ride along.
  std::string text = "zCAa" "yBBb" "xABc" "wAAd";
  std::vector<uint8_t> records(text.begin(), text.end());
  // The keys are CA, BB, AB and AA. The last two tie on character 2, so character 3 has to part
  // them.
  packing::SortRecords(records, 4, 2, 3, 4);
  EXPECT_EQ(std::string(records.begin(), records.end()), "wAAd" "xABc" "yBBb" "zCAa");
}

// Signed comparison of the key bytes of two records, for checking the order.
bool KeyBefore(const uint8_t* a, const uint8_t* b, int first, int last) {
  // Columns count from 1 and last is included, so 2 and 3 read indexes 1 and 2. Equal keys give
  // false both ways, which lets neighbours with the same key pass in either order.
  for (int i = first - 1; i < last; ++i) {
    if (static_cast<int8_t>(a[i]) != static_cast<int8_t>(b[i])) return static_cast<int8_t>(a[i]) < static_cast<int8_t>(b[i]);
  }
  return false;
}

TEST(SortRecords, OrdersEveryShapeOfInputAndKeepsEveryRecord) {
  struct Case {
    const char* name;
    int count;
    std::function<uint8_t(int, std::mt19937&)> keyByte;
  };
  // Dividing by 4 makes runs of four equal first key bytes and keeps the signed order in one
  // direction: 500 records give 0 up to 124, or 255 down to 131, which read as -1 down to -125.
  const Case kCases[] = {
      {"random", 675, [](int, std::mt19937& random) { return static_cast<uint8_t>(random()); }},
      {"few distinct keys", 675, [](int, std::mt19937& random) { return static_cast<uint8_t>(random() % 3); }},
      {"ascending", 500, [](int i, std::mt19937&) { return static_cast<uint8_t>(i / 4); }},
      {"descending", 500, [](int i, std::mt19937&) { return static_cast<uint8_t>(255 - i / 4); }},
      {"all equal", 300, [](int, std::mt19937&) { return static_cast<uint8_t>(7); }},
      {"two records", 2, [](int i, std::mt19937&) { return static_cast<uint8_t>(9 - i); }},
  };
  constexpr int kLength = 8;  // key = characters 2 and 3; characters 5 to 8 number the record
  for (const Case& c : kCases) {
    std::mt19937 random(42);
    std::vector<uint8_t> records;
    for (int i = 0; i < c.count; ++i) {
      uint8_t key = c.keyByte(i, random);
      // The record number needs two bytes, low one first: 674 is 0xA2, 0x02. It makes every record
      // of a case unique, so a lost or doubled one shows even where the keys are equal.
      records.insert(records.end(), {0, key, static_cast<uint8_t>(random() % 2), 0, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0, 0});
    }
    std::vector<std::vector<uint8_t>> before;
    for (int i = 0; i < c.count; ++i) before.emplace_back(records.begin() + i * kLength, records.begin() + (i + 1) * kLength);

    packing::SortRecords(records, kLength, 2, 3, c.count);

    std::vector<std::vector<uint8_t>> after;
    for (int i = 0; i < c.count; ++i) after.emplace_back(records.begin() + i * kLength, records.begin() + (i + 1) * kLength);
    for (int i = 1; i < c.count; ++i) {
      ASSERT_FALSE(KeyBefore(after[i].data(), after[i - 1].data(), 2, 3)) << c.name << " at " << i;
    }
    // The order among equal keys is left open, so both sides are put into one full order and
    // compared as sets.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST(SortPackingList, DescriptionsInOrderBlankLinesLast) {
  testing_support::Session session;
  session.Run([] {
    packing::ResetPackingState();
    auto set = [](int n, const char* desc, float quantity, int32_t price) {
      Line(n).LineDesc = std::string(desc) + std::string(36 - std::string(desc).size(), ' ');
      Line(n).LineQuant = quantity;
      Line(n).LinePrice = price;
      Line(n).LineTotal = static_cast<int32_t>(quantity * static_cast<float>(price));
    };
    set(1, "", 9, 900);  // amounts without a description
    set(2, "BANANA", 2, 40);
    set(4, "APPLE", 3, 25);
    set(600, "CHERRY", 1, 500);
    // By byte value a blank (0x20) comes before the letters, so plain key order would put the
    // empty descriptions first; here they have to follow the three filled ones.
    packing::SortPackingList();
  });
  EXPECT_EQ(Line(1).LineDesc.substr(0, 6), "APPLE ");
  EXPECT_EQ(Line(1).LineQuant, 3);
  EXPECT_EQ(Line(1).LinePrice, 25);
  EXPECT_EQ(Line(1).LineTotal, 75);
  EXPECT_EQ(Line(2).LineDesc.substr(0, 7), "BANANA ");
  EXPECT_EQ(Line(2).LinePrice, 40);
  EXPECT_EQ(Line(3).LineDesc.substr(0, 7), "CHERRY ");
  EXPECT_EQ(Line(3).LineTotal, 500);
  // The line with amounts but no description is somewhere after them, still blank, amounts kept.
  int withAmounts = 0;
  for (int n = 4; n <= 675; ++n) {
    EXPECT_EQ(Line(n).LineDesc, std::string(36, ' ')) << n;
    if (Line(n).LineTotal == 8100) ++withAmounts;
  }
  EXPECT_EQ(withAmounts, 1);
}

}  // namespace

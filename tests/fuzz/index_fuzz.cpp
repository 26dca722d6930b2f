// Fuzz target: damaged index files and undo journals fed to open, find, prefix find, the walk,
// insert and delete, and to the file check. Input: one shape byte (bit 0: 4-byte keys, else 34;
// bit 1: order 2, else 20; bit 2: a journal follows; bit 3: give the journal its layout mark,
// mostly the index's name, and its right check sum), 16 operation bytes, with bit 2 the journal's
// length (2 bytes, little-endian) and bytes, then the bytes of the index file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/batch_platform.h"
#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"
#include "store/index/index_check.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

constexpr size_t kOperations = 16;

std::string Directory() { return fuzz::Directory(); }

std::string KeyFor(uint8_t op, size_t i, int keyLength) {
  std::string key(static_cast<size_t>(keyLength), ' ');
  key[0] = static_cast<char>('A' + op % 26);
  if (keyLength > 1) key[1] = static_cast<char>('0' + (op / 26 + i) % 10);
  if (keyLength > 2) key[2] = static_cast<char>(op);
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + kOperations) return 0;
  int keyLength = (data[0] & 1) != 0 ? 4 : 34;
  int order = (data[0] & 2) != 0 ? 2 : 20;
  const uint8_t* ops = data + 1;
  size_t at = 1 + kOperations;
  std::remove((Directory() + "/FUZZ.JNL").c_str());
  if ((data[0] & 4) != 0) {
    if (size < at + 2) return 0;
    size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    std::vector<uint8_t> journal(data + at + 2, data + at + 2 + length);
    if ((data[0] & 8) != 0 && journal.size() >= 132) {
      // So that the fuzzer reaches the judging and putting back of the nodes, not only the check
      // sum: the layout mark, the file's name and the sum as a whole journal has them.
      const char kMark[] = "JNL2";
      std::copy(kMark, kMark + 4, journal.begin() + 4);
      const char kName[] = "FUZZ.NDX";
      std::fill(journal.begin() + 12, journal.begin() + 92, 0);
      if ((journal[92] & 1) != 0) std::copy(kName, kName + 8, journal.begin() + 12);
      auto nodeSize = static_cast<size_t>(store::IndexNodeSize(keyLength, order));
      size_t count = std::min<size_t>(journal[96] | journal[97] << 8, 64);
      size_t end = std::min(journal.size(), 132 + count * (4 + 2 * nodeSize));
      uint32_t sum = store::btree::JournalChecksum(journal.data() + 12, end - 12);
      for (int i = 0; i < 4; ++i) journal[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(sum >> (8 * i));
    }
    std::ofstream file(Directory() + "/FUZZ.JNL", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));
    at += 2 + length;
  }
  {
    std::ofstream file(Directory() + "/FUZZ.NDX", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(size - at));
  }
  platform::BatchPlatform batch(Directory());
  platform::ProgramScope scope(batch);
  store::IndexFile index;
  if (store::IndexOpen(index, "FUZZ.NDX", keyLength, order, 6) == 0) {
    for (size_t i = 0; i < kOperations; ++i) {
      uint8_t op = ops[i];
      std::string key = KeyFor(op, i, keyLength);
      int32_t record = 0;
      switch (op % 5) {
        case 0:
          store::IndexFind(index, key, record);
          break;
        case 1:
          store::IndexFindPrefix(index, 1 + op % 3, key, record);
          break;
        case 2: {
          store::IndexFind(index, op % 2 != 0 ? key : std::string(), record);
          std::string walked;
          for (int step = 0; step < 200 && store::IndexNext(index, walked, record) == 0; ++step) {
          }
          break;
        }
        case 3:
          store::IndexInsert(index, key, op);
          break;
        default:
          store::IndexDelete(index, key, record);
          break;
      }
    }
    store::IndexClose(index);
  }
  store::CheckIndexFile("FUZZ.NDX", keyLength, order, 6);
  return 0;
}

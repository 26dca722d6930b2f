// A program killed (SIGKILL) at a random moment of a long run of inserts and deletes (also in the
// middle of writing a node): the file check of what it left either finds it clean or names the
// damage; the next open puts back an update that was cut short, after which every operation that
// had completed is found, a walk over the file ends and the file is clean.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>

#include "platform/batch_platform.h"
#include "store/index/btree_index.h"
#include "store/index/index_check.h"
#include "tests/store/index_fixture.h"
#include "tests/support/kill_loop.h"

namespace {

// What the child reports through the pipe: an operation begun, then that it completed.
struct Message {
  int32_t op;  // 1 insert, 2 delete, 3 completed
  int32_t key;
};

constexpr int kKeySpace = 4000;

std::string KeyOf(int n) { return store_testing::NumberedKey(n); }

[[noreturn]] void RunChild(const std::string& directory, int order, uint32_t seed, int out) {
  platform::BatchPlatform batch(directory);
  platform::ProgramScope scope(batch);
  store::IndexFile index;
  if (store::IndexOpen(index, "CRASH.NDX", 34, order, 12) != 0) _exit(3);
  std::mt19937 random(seed);
  for (int step = 0;; ++step) {
    // Grow first, then mix, so the tree is deep enough for splits and merges at every level.
    bool insert = step < 1500 || random() % 2 == 0;
    int key = static_cast<int>(random() % kKeySpace);
    Message begin{insert ? 1 : 2, key};
    if (write(out, &begin, sizeof begin) != sizeof begin) _exit(4);
    int32_t record = 0;
    int code = insert ? store::IndexInsert(index, KeyOf(key), key) : store::IndexDelete(index, KeyOf(key), record);
    if (code > 2) _exit(5);
    Message done{3, key};
    if (write(out, &done, sizeof done) != sizeof done) _exit(4);
  }
}

struct Outcome {
  std::map<int, bool> present;  // key -> present after its last completed operation
  int uncertain = -1;           // the key of the operation the kill interrupted
  size_t completed = 0;
};

// Reads the child's messages until the deadline, kills it, and reads the rest.
Outcome KillAndCollect(testing_support::KilledChild& child, std::chrono::microseconds delay) {
  const int in = child.reports();
  Outcome outcome;
  Message pending{0, 0};
  auto take = [&](const Message& m) {
    if (m.op == 3) {
      outcome.present[pending.key] = pending.op == 1;
      outcome.uncertain = -1;
      ++outcome.completed;
    } else {
      pending = m;
      outcome.uncertain = m.key;
    }
  };
  std::string buffer;
  auto drain = [&](int timeoutMs) {
    pollfd fd{in, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char bytes[4096];
    ssize_t got = read(in, bytes, sizeof bytes);
    if (got <= 0) return false;
    buffer.append(bytes, static_cast<size_t>(got));
    while (buffer.size() >= sizeof(Message)) {
      Message m;
      std::memcpy(&m, buffer.data(), sizeof m);
      buffer.erase(0, sizeof m);
      take(m);
    }
    return true;
  };
  // The delay counts from the first completed operation, so that a loaded disk (every update forces
  // its journal and its nodes to disk) cannot leave a run with nothing done to check.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (outcome.completed == 0 && std::chrono::steady_clock::now() < giveUp) drain(1);
  auto deadline = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < deadline) drain(1);
  const int status = child.Kill();
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
  while (drain(0)) {
  }
  return outcome;
}

TEST(IndexCrash, KilledRunsKeepEveryCompletedOperation) {
  std::mt19937 random(424242);
  int damaged = 0;
  for (int round = 0; round < 24; ++round) {
    int order = round % 3 == 0 ? 20 : 2 + round % 3;
    SCOPED_TRACE("round " + std::to_string(round) + ", order " + std::to_string(order));
    testing_support::TempDir dir;
    testing_support::KilledChild child(
        [&](int report) { RunChild(dir.path(), order, 1000u + static_cast<uint32_t>(round), report); });
    ASSERT_TRUE(child.Started());
    auto delay = std::chrono::microseconds(20000 + random() % 180000);
    Outcome outcome = KillAndCollect(child, delay);
    ASSERT_GT(outcome.completed, 0u);

    platform::BatchPlatform batch(dir.path());
    platform::ProgramScope scope(batch);
    // What the killed program left, as kvdata check sees it before anything opens the index.
    store::IndexCheckResult left = store::CheckIndexFile("CRASH.NDX", 34, order, 12);
    EXPECT_TRUE(left.readable);
    if (!left.problems.empty()) ++damaged;
    store::IndexFile index;
    ASSERT_EQ(store::IndexOpen(index, "CRASH.NDX", 34, order, 12), 0);
    for (const auto& [key, present] : outcome.present) {
      if (key == outcome.uncertain) continue;
      int32_t record = -1;
      int code = store::IndexFind(index, KeyOf(key), record);
      if (present) {
        EXPECT_EQ(code, 0) << "key " << key << " was inserted";
        EXPECT_EQ(record, key);
      } else {
        EXPECT_EQ(code, store::kKeyNotFound) << "key " << key << " was deleted";
      }
    }
    // A walk over the whole file ends, with the end of the index or an error.
    int32_t record = 0;
    std::string walked;
    store::IndexFind(index, "", record);
    int steps = 0;
    while (store::IndexNext(index, walked, record) == 0 && steps < 2 * kKeySpace) ++steps;
    EXPECT_LT(steps, 2 * kKeySpace);
    store::IndexClose(index);
    store::IndexCheckResult check = store::CheckIndexFile("CRASH.NDX", 34, order, 12);
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    EXPECT_FALSE(dir.Exists("CRASH.JNL"));
  }
  // Rounds killed in the middle of an update, for the record of the run.
  RecordProperty("rounds_cut_in_an_update", damaged);
}

}  // namespace

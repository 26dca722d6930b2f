#include "store/billing/data_change.h"

#include <algorithm>

#include "platform/dos_errors.h"
#include "platform/platform.h"
#include "store/records/record_files.h"
#include "store/records/record_limits.h"

namespace store {
namespace {

std::string StageOf(const std::string& given, size_t step) {
  return given.empty() ? "(Change " + std::to_string(step) + ")" : given;
}

// The record number each write takes: an append becomes the record after the last (and a second
// append to the same file the one after that). False for a number below 1 or a file not open.
bool ResolveRecordNumbers(const DataChange& change, std::vector<int32_t>& numbers, size_t& failing) {
  std::vector<std::pair<std::string, int32_t>> counts;
  for (size_t i = 0; i < change.records.size(); ++i) {
    const RecordWrite& write = change.records[i];
    failing = i;
    const size_t length = RecordLengthOfFile(write.file);
    const int handle = RecordFileHandle(write.file);
    if (length == 0 || handle < 0 || write.bytes.size() != length || write.recordNumber < 1) return false;
    auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == write.file; });
    if (counted == counts.end()) {
      const int32_t count = write.file == kInvoiceFile ? InvoiceRecordCount() : CustomerRecordCount();
      counts.emplace_back(write.file, count);
      counted = counts.end() - 1;
    }
    int32_t number = write.recordNumber;
    if (number > counted->second) number = ++counted->second;
    numbers.push_back(number);
  }
  return true;
}

// The record change of a write: the file's length, the check of its header record and its bytes at
// the record's place now (from the open file). 0 or the DOS error.
int Capture(const RecordWrite& write, int32_t number, RecordChange& change) {
  platform::Platform& host = platform::Current();
  const int handle = RecordFileHandle(write.file);
  const size_t length = write.bytes.size();
  change = RecordChange{};
  change.file = write.file;
  change.recordNumber = number;
  change.after = write.bytes;
  change.before.assign(length, 0);
  uint32_t fileLength = 0;
  if (int error = host.FileLength(handle, fileLength); error != platform::kOk) return error;
  change.lengthBefore = fileLength;
  uint32_t done = 0;
  if (fileLength >= length) {
    std::vector<uint8_t> header(length);
    if (int error = host.FileReadAt(handle, 0, header, done); error != platform::kOk) return error;
    if (done != length) return platform::kShortTransfer;
    change.headerCheck = RecordCheck(header);
  }
  const uint64_t at = static_cast<uint64_t>(number - 1) * length;
  if (at < fileLength) {
    const size_t inside = static_cast<size_t>(std::min<uint64_t>(length, fileLength - at));
    if (int error = host.FileReadAt(handle, static_cast<uint32_t>(at), std::span<uint8_t>(change.before).first(inside), done);
        error != platform::kOk) {
      return error;
    }
    if (done != inside) return platform::kShortTransfer;
  }
  return platform::kOk;
}

// Writes a record at its place, unflushed: 0 or the DOS error (-1 for a short write).
int WriteRecordBytes(const RecordChange& change) {
  uint32_t done = 0;
  const uint64_t at = static_cast<uint64_t>(change.recordNumber - 1) * change.after.size();
  if (at + change.after.size() > UINT32_MAX) return platform::kShortTransfer;
  RecordFileChanged(change.file);
  int error = platform::Current().FileWriteAt(RecordFileHandle(change.file), static_cast<uint32_t>(at), change.after, done);
  if (error == platform::kOk && done != change.after.size()) error = platform::kShortTransfer;
  return error;
}

// The indexes a change updates, in the order of their first key change.
std::vector<IndexFile*> IndexesOf(const DataChange& change) {
  std::vector<IndexFile*> indexes;
  for (const KeyChange& key : change.keys) {
    IndexFile* index = OpenIndexNamed(key.indexFile);
    if (index != nullptr && std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
  }
  return indexes;
}

void DropChanges(const std::vector<IndexFile*>& indexes) {
  for (IndexFile* index : indexes) IndexDropChange(*index);
}

// Makes the key changes in memory, each checked: 0, or the index code of the first that cannot be
// made (an insert of a key that is there: 2; a delete of a key that is not there, or carries
// another record number: 1), with failing its number.
int MakeKeyChanges(const DataChange& change, size_t& failing) {
  for (size_t i = 0; i < change.keys.size(); ++i) {
    const KeyChange& key = change.keys[i];
    failing = i;
    IndexFile* index = OpenIndexNamed(key.indexFile);
    if (index == nullptr || !index->isOpen || static_cast<int>(key.key.size()) != index->keyLength) {
      return kIndexFileProblem;
    }
    int code = kIndexOk;
    if (key.inserted) {
      code = IndexInsert(*index, key.key, key.recordNumber);
    } else {
      int32_t record = 0;
      code = IndexFind(*index, key.key, record);
      if (code == kIndexOk && record != key.recordNumber) code = kKeyNotFound;
      if (code == kIndexOk) code = IndexDelete(*index, key.key, record);
    }
    if (code != kIndexOk) return code;
  }
  return kIndexOk;
}

ChangeResult Refused(int status, std::string stage) {
  ChangeResult result;
  result.status = status;
  result.stage = std::move(stage);
  FileStatus = status;
  return result;
}

}  // namespace

ChangeResult ApplyDataChange(const DataChange& change, const std::string& stagePrefix, const ChangeStages& stages) {
  const size_t recordSteps = change.records.size();
  auto keyStage = [&](size_t i) {
    return stagePrefix + StageOf(i < stages.keys.size() ? stages.keys[i] : "", recordSteps + i + 1);
  };
  auto recordStage = [&](size_t i) {
    return stagePrefix + StageOf(i < stages.records.size() ? stages.records[i] : "", i + 1);
  };
  if ((change.records.empty() && change.keys.empty()) || change.records.size() > kMaxChangeRecords ||
      change.keys.size() > kMaxSaveKeyChanges) {
    return Refused(platform::kAccessDenied, stagePrefix + "(Change 1)");
  }

  // The records: where each goes, and what is there now.
  std::vector<int32_t> numbers;
  size_t failing = 0;
  if (!ResolveRecordNumbers(change, numbers, failing)) return Refused(platform::kInvalidHandle, recordStage(failing));
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int32_t most = change.records[i].file == kInvoiceFile ? kMostInvoiceRecords : kMostCustomerRecords;
    if (numbers[i] > most) {
      ChangeResult result = Refused(platform::kShortTransfer, recordStage(i));
      result.fileFull = true;
      return result;
    }
  }
  ChangeEntry entry;
  entry.records.resize(change.records.size());
  for (size_t i = 0; i < change.records.size(); ++i) {
    if (int error = Capture(change.records[i], numbers[i], entry.records[i])) {
      // What the journal is to hold cannot be read: refused as the journal's.
      ChangeResult result = Refused(error, stagePrefix + "(Journal)");
      result.journalFailed = true;
      return result;
    }
  }

  // The keys, made and checked in memory.
  const std::vector<IndexFile*> indexes = IndexesOf(change);
  for (IndexFile* index : indexes) {
    if (int code = IndexBeginChange(*index)) {
      DropChanges(indexes);
      return Refused(code, keyStage(0));
    }
  }
  if (int code = MakeKeyChanges(change, failing)) {
    DropChanges(indexes);
    return Refused(code, keyStage(failing));
  }
  entry.keys = change.keys;
  for (IndexFile* index : indexes) entry.indexes.push_back(IndexChangeImage(*index));

  // The journal entry on the disk: from here on the change is made.
  if (int error = BeginChangeEntry(entry)) {
    DropChanges(indexes);
    ChangeResult result = Refused(error, stagePrefix + "(Journal)");
    result.journalFailed = true;
    return result;
  }
  ChangeResult result;
  result.recordNumbers = numbers;
  auto failed = [&](int status, std::string stage) {
    DropChanges(indexes);
    SaveEntryFailed();
    result.status = status;
    result.written = true;
    result.stage = std::move(stage);
    FileStatus = status;
    return result;
  };
  if (!entry.records.empty()) {
    if (int error = WriteRecordBytes(entry.records[0])) return failed(error, recordStage(0));
  }
  for (IndexFile* index : indexes) {
    if (int code = IndexWriteChange(*index)) {
      auto first = std::find_if(change.keys.begin(), change.keys.end(),
                                [&](const KeyChange& key) { return OpenIndexNamed(key.indexFile) == index; });
      return failed(code, keyStage(static_cast<size_t>(first - change.keys.begin())));
    }
  }
  for (size_t i = 1; i < entry.records.size(); ++i) {
    if (int error = WriteRecordBytes(entry.records[i])) return failed(error, recordStage(i));
  }
  SaveEntryDone();
  FileStatus = 0;
  return result;
}

int JournalStoppedChange(const DataChange& change) {
  std::vector<int32_t> numbers;
  size_t failing = 0;
  if ((change.records.empty() && change.keys.empty()) || change.records.size() > kMaxChangeRecords ||
      change.keys.size() > kMaxSaveKeyChanges || !ResolveRecordNumbers(change, numbers, failing)) {
    return platform::kInvalidHandle;
  }
  ChangeEntry entry;
  entry.records.resize(change.records.size());
  for (size_t i = 0; i < change.records.size(); ++i) {
    if (int error = Capture(change.records[i], numbers[i], entry.records[i])) return error;
  }
  entry.keys = change.keys;
  if (int error = BeginChangeEntry(entry)) return error;
  SaveEntryFailed();
  return platform::kOk;
}

}  // namespace store

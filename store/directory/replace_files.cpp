#include "store/directory/replace_files.h"

#include <algorithm>
#include <charconv>

#include "common/console.h"
#include "common/text_file.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "store/index/directory_flush.h"
#include "store/records/record_files.h"

namespace store {
namespace {

constexpr std::string_view kTitle = "MIRO-PLUS NEW FILES";

bool IsIndexName(std::string_view name) {
  for (const std::string& index : IndexFileNames()) {
    if (SameFileName(index, name)) return true;
  }
  return false;
}

// A move that the suite's replacements make: a new data file (CUSTOMER.NEW, INVNAME.NEW) into the
// place of its own data file, one of the two record files or the five indexes. A list of any other
// move is never played, so that no file is ever moved over a data file, or a data file away.
bool IsDataFileMove(const FileMove& move) {
  const bool dataFile = SameFileName(move.to, kCustomerFile) || SameFileName(move.to, kInvoiceFile) ||
                        IsIndexName(move.to);
  return dataFile && SameFileName(move.from, NewIndexFileName(move.to));
}

// Makes the moves from the first one whose new file is still there; 0 or the error of the move
// that failed.
int MakeMoves(const std::vector<FileMove>& moves, std::vector<std::string>* moved) {
  for (const FileMove& move : moves) {
    if (FileMissing(move.from)) continue;  // moved before the program was stopped
    int error = platform::Current().FileRename(move.from, move.to);
    if (error != platform::kOk) return error;
    if (IsIndexName(move.to)) DropReplacedJournal(move.to);
    if (moved != nullptr) moved->push_back(move.to);
  }
  return platform::kOk;
}

// The moves, their entries forced to disk before the list goes (so that the list is never gone
// while a move can still be undone by a power cut), then the list deleted, that forced too.
int MakeMovesAndDropList(const std::vector<FileMove>& moves, std::vector<std::string>* moved) {
  int error = MakeMoves(moves, moved);
  if (error == platform::kOk) error = FlushDirectoryOf(kReplacementList);
  if (error != platform::kOk) return error;
  error = common::FileDelete(kReplacementList);
  if (error == platform::kOk) error = FlushDirectoryOf(kReplacementList);
  return error == platform::kOk ? platform::kOk : platform::kAccessDenied;
}

}  // namespace

int ReplaceFiles(const std::vector<FileMove>& moves) {
  if (!std::all_of(moves.begin(), moves.end(), IsDataFileMove)) return platform::kAccessDenied;
  // A list that stands is of a replacement still under way (or one that cannot be read): a list
  // written over it would lose the moves it has left. It is finished first (FinishReplacement).
  std::vector<FileMove> standing;
  if (ReadReplacementList(standing) != ReplacementList::kNone) return platform::kAccessDenied;
  std::vector<std::string> lines{std::string(kTitle)};
  for (const FileMove& move : moves) lines.push_back(move.from + " " + move.to);
  lines.push_back("END " + std::to_string(moves.size()));
  int error = common::ReplaceTextLines(kReplacementList, lines);
  // The list's entry on the disk: from here on the replacement is made.
  if (error == 0) error = FlushDirectoryOf(kReplacementList);
  if (error != 0) return error;
  return MakeMovesAndDropList(moves, nullptr);
}

ReplacementList ReadReplacementList(std::vector<FileMove>& moves) {
  moves.clear();
  std::vector<std::string> lines;
  int error = common::ReadTextLines(kReplacementList, lines);
  if (error == platform::kFileNotFound) return ReplacementList::kNone;
  if (error != 0 || lines.size() < 2 || lines.front() != kTitle) return ReplacementList::kDamaged;
  const std::string& last = lines.back();
  size_t count = 0;
  auto [end, parsed] = std::from_chars(last.data() + std::min<size_t>(4, last.size()), last.data() + last.size(), count);
  if (!last.starts_with("END ") || parsed != std::errc() || end != last.data() + last.size() ||
      count != lines.size() - 2) {
    return ReplacementList::kDamaged;
  }
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    size_t space = lines[i].find(' ');
    if (space == std::string::npos || space == 0 || space + 1 >= lines[i].size() ||
        lines[i].find(' ', space + 1) != std::string::npos) {
      moves.clear();
      return ReplacementList::kDamaged;
    }
    moves.push_back({lines[i].substr(0, space), lines[i].substr(space + 1)});
    if (!IsDataFileMove(moves.back())) {
      moves.clear();
      return ReplacementList::kDamaged;
    }
  }
  return ReplacementList::kWhole;
}

int FinishReplacement(std::vector<std::string>& moved) {
  std::vector<FileMove> moves;
  if (ReadReplacementList(moves) != ReplacementList::kWhole) return platform::kOk;
  return MakeMovesAndDropList(moves, &moved);
}

}  // namespace store

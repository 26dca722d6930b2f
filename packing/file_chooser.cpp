// The file chooser: a framed window of the matching files, 21 at a time, sorted by name.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "packing/cratedoc.h"
#include "packing/sort_records.h"

namespace packing {
namespace {

// The sum of the columns ChooserEntry lays out: 2 + 8 + 1 + 3 + 7 + 3 + 8 + 2 = 34. Change the two
// together.
constexpr int kEntryLength = 34;
constexpr int kWindowRows = 21;
constexpr int kFirstRow = 3;

// Two blanks, the base name in 8, ".", the extension in 3, the size in 7, three blanks, the date
// "MM/DD/YY" and two blanks.
std::string ChooserEntry(const platform::DirEntry& file) {
  // Without a "." find gives npos, and substr then takes the whole name as the base.
  std::string base = file.name.substr(0, file.name.find('.'));
  std::string extension = file.name.find('.') == std::string::npos ? "" : file.name.substr(file.name.find('.') + 1);
  char size[16];
  std::snprintf(size, sizeof size, "%7u", static_cast<unsigned>(file.size));
  std::string date(8, ' ');
  common::DateToText(file.stamp.month, file.stamp.day, file.stamp.year, date);
  std::string entry = "  " + common::PadRight(base, 8) + "." + common::PadRight(extension, 3) + size + "   " + date + "  ";
  return common::PadRight(entry, kEntryLength);
}

// Gathers the entries of all patterns into one run of bytes, sorts it in place and cuts it back
// into strings. Duplicates are not removed, so a file that matches two patterns is listed twice.
std::vector<std::string> SortedEntries(std::string_view patterns) {
  std::vector<uint8_t> records;
  int count = 0;
  size_t at = 0;
  while (at < patterns.size()) {
    size_t end = patterns.find(' ', at);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view pattern = patterns.substr(at, end - at);
    // Steps over the blank; after the last pattern this lands beyond the end and stops the loop.
    at = end + 1;
    if (pattern.empty()) continue;
    for (const platform::DirEntry& file : common::FindFiles(pattern)) {
      std::string entry = ChooserEntry(file);
      // Each entry must be exactly kEntryLength bytes, because the records are later found by i *
      // kEntryLength alone.
      records.insert(records.end(), entry.begin(), entry.end());
      ++count;
    }
  }
  SortRecords(records, kEntryLength, 3, 10, count);
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    entries.emplace_back(reinterpret_cast<const char*>(&records[static_cast<size_t>(i) * kEntryLength]), kEntryLength);
  }
  return entries;
}

void NoFilesAvailable() {
  common::ScreenRegion saved = common::SaveRegion(10, 28, 12, 52);
  common::DrawBox(10, 28, 12, 52, 79, 15);
  common::ShowPrompt("NO FILES AVAILABLE: ", 11, 0, 15, true);
  common::ErrorBeep();
  common::GetKey();
  common::RestoreRegion(saved);
}

// Repaints all 21 rows each time; rows past the last entry get 36 blanks, the width of an entry
// with its two margins, so nothing old stays visible.
void DrawWindow(const std::vector<std::string>& entries, int top, int current) {
  for (int row = 0; row < kWindowRows; ++row) {
    int index = top + row;
    std::string text = index < static_cast<int>(entries.size()) ? " " + entries[static_cast<size_t>(index)] + " "
                                                                  : std::string(kEntryLength + 2, ' ');
    common::PrintAt(text, kFirstRow + row, 22, row == current ? 112 : 14);
  }
}

}  // namespace

std::string ChooseFileFromDirectory(std::string_view patterns, std::string_view title) {
  std::vector<std::string> entries = SortedEntries(patterns);
  // The key loop relies on at least one entry: with none, Enter would index an empty vector.
  if (entries.empty()) {
    NoFilesAvailable();
    return {};
  }
  // Saved before the box is drawn over it; Enter and Esc both leave the loop by break, so each
  // reaches the restore at the end.
  common::ScreenRegion saved = common::SaveRegion(2, 20, 24, 60);
  common::DrawBox(2, 20, 24, 60, 79, 14);
  common::PrintAt(title, 2, 23, 79);
  common::PrintAt("\xCD[Esc PgUp \x12 PgDn Enter]\xCD", 24, 33, 79);
  common::ShowCursor(false);

  const int count = static_cast<int>(entries.size());
  int top = 0;      // the entry on the window's first row
  int current = 0;  // the current entry's row in the window
  std::string chosen;
  while (true) {
    DrawWindow(entries, top, current);
    int key = common::GetKey();
    if (key == common::key::kEnter) {
      // Skips the two leading blanks and takes 8 + 1 + 3 characters: "MAY     .CTN" becomes
      // "MAY.CTN" once its blanks are erased.
      chosen = entries[static_cast<size_t>(top + current)].substr(2, 12);
      std::erase(chosen, ' ');
      break;
    }
    if (key == common::key::kEsc) break;
    switch (key) {
      case common::key::kUp:
        if (current > 0) {
          --current;
        } else if (top > 0) {
          --top;
        } else {
          common::ErrorBeep();
        }
        break;
      case common::key::kDown:
        // Down moves only within the window and beeps on its last row or on the last entry; later
        // entries are reached with PgDn.
        if (current == kWindowRows - 1 || top + current == count - 1) {
          common::ErrorBeep();
        } else {
          ++current;
        }
        break;
      case common::key::kPgUp:
        // From top 29 one PgUp gives 8; the next has less than a full window above it, so it beeps
        // and goes to 0.
        if (top >= kWindowRows) {
          top -= kWindowRows;
        } else {
          common::ErrorBeep();
          top = 0;
        }
        break;
      case common::key::kPgDn:
        // Moves a whole window only if the next one is full. With 50 entries top goes from 0 to
        // 21, then beeps and stops at 29, showing the last 21.
        if (top + 2 * kWindowRows <= count) {
          top += kWindowRows;
        } else {
          common::ErrorBeep();
          // A list shorter than the window would give a negative top, hence the lower limit of 0.
          top = std::max(0, count - kWindowRows);
        }
        break;
      default:
        break;
    }
    int shown = std::min(kWindowRows, count - top);
    // Keeps top + current below count, which the lookup on Enter depends on.
    current = std::min(current, shown - 1);
  }
  common::RestoreRegion(saved);
  return chosen;
}

}  // namespace packing

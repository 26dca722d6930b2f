// The hand-off file RUNWHAT.DAT: how one program of the suite tells the next what to do.
//
// Three text lines ended by CR LF: 1 the command word (upper case), 2 the clock format ("12" or
// "24") or empty, 3 the date format ("MM/DD/YY", "DD/MM/YY" or "YY/MM/DD"). A hand-off is used once:
// the reader deletes the file after reading it.
#pragma once

#include <optional>
#include <string>

namespace common {

inline constexpr const char* kHandOffFile = "RUNWHAT.DAT";

struct HandOff {
  std::string command;
  std::string clockFormat;
  std::string dateFormat;
};

// Reads and deletes the hand-off file; nothing when there is none. Missing lines read as empty. With
// toFirstComma each line is taken up to its first comma (the packing-list program reads it so). A
// file that cannot be deleted is left in place without a word.
std::optional<HandOff> TakeHandOff(bool toFirstComma = false);

// Writes the hand-off file beside the old one and moves it into place when whole; 0 or the DOS
// error (an old file then stays as it was).
int WriteHandOff(const HandOff& handOff);

}  // namespace common

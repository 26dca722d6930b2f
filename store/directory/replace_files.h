// Several new files put in the places of old ones as one step (kvdata import: the two record files
// and the five indexes built from them), so that a program stopped at any moment leaves either
// every old file or every new one, never record files and indexes that do not belong together.
//
// The new files are written whole and flushed beside the old ones first. Then the list of the
// moves is written to NEWFILES.LST (under a temporary name, flushed, and renamed, so the list is
// there whole or not at all): from that moment the replacement is made. The new files are renamed
// over the old ones in turn, and the list is deleted. A program stopped before the list was there
// leaves the old files and new ones that no list names, which are thrown away (leftovers.h); one
// stopped after it leaves the list, and the next program of the suite to open the data files
// makes the moves that are left (FinishReplacement).
//
// NEWFILES.LST, text lines ended by CR LF:
//   line 1     "MIRO-PLUS NEW FILES"
//   lines 2..  "NEW.NAM OLD.NAM": a new file and the file whose place it takes, in the order of
//              the moves; each is a data file's own new file and that data file ("CUSTOMER.NEW
//              CUSTOMER.REC", "INVNAME.NEW INVNAME.NDX"), of the two record files and five
//              indexes, and a list that names any other move is damaged
//   last line  "END n", n the number of moves
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace store {

inline constexpr std::string_view kReplacementList = "NEWFILES.LST";

struct FileMove {
  std::string from;  // the new file
  std::string to;    // the file whose place it takes
};

// Puts every new file in its place: 0, or the DOS error (5, with nothing written, for a move that
// is not a data file's own new file into that data file's place, or while a list stands: a
// replacement under way is finished first). When the list cannot be written, nothing
// has changed (the new files are the caller's to delete); when a move fails after the list is
// there, the moves that are left stay for FinishReplacement, and the result is that move's error.
// A file put in the place of an index takes the place of the index's undo journal too.
int ReplaceFiles(const std::vector<FileMove>& moves);

enum class ReplacementList {
  kNone,     // no list: no replacement is under way
  kWhole,    // a replacement was made and not finished
  kDamaged,  // a list that is not of this form, or names another move: left alone
};
// Reads NEWFILES.LST.
ReplacementList ReadReplacementList(std::vector<FileMove>& moves);

// Makes the moves of a whole list that are left (a new file that is gone was moved already) and
// deletes the list: 0, or the DOS error of a move that failed (the list then stays). moved
// receives the files that took their places.
int FinishReplacement(std::vector<std::string>& moved);

}  // namespace store

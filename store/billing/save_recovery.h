// What a program does with a save journal (save_journal.h) that its changes of the data files left
// behind (a program killed, a power cut, a failed write), before it opens the data files: the reports program, the reconfigure program, the main program's
// stand-in and every kvdata command but check call RecoverInterruptedSave, through
// SettleDataDirectory (store/directory/settle_directory.h), right after the leftovers of other
// unfinished work are put right; kvdata check only reports the journal.
//
// The data files must not be open while it runs: it opens the record files and the indexes that
// the journal names itself, and closes them again. A journal of the current layout has every
// entry's bytes written again and its failed last entry undone, the files forced to disk; one of
// the older layout is played as its programs did (save_journal.h). A read, seek or write that
// fails leaves the journal for the next start and writes nothing anywhere else.
#pragma once

#include <string>

namespace store {

enum class SaveRecoveryOutcome {
  kNoJournal,  // no save was cut short
  kUndone,     // a save cut short was undone: the files are as before it
  kFinished,   // the last save is made whole (its entry written again, or for the older layout its
               // keys made): the files are as after it
  kRemoved,    // a journal cut short while it was written, before any data write: deleted
  kForeign,    // a journal whose files have been replaced since: dropped, no file was written
  kFailed,     // the undo could not be done (failure says why); the journal stays for the next try
};

struct SaveRecoveryResult {
  SaveRecoveryOutcome outcome = SaveRecoveryOutcome::kNoJournal;
  std::string failure;
  bool done() const { return outcome != SaveRecoveryOutcome::kFailed; }
};

SaveRecoveryResult RecoverInterruptedSave();

// kvdata check: a line that describes the save journal left in the directory, and what the next
// start will do with it; empty when there is none. Nothing is changed.
std::string LeftoverSaveJournal();

}  // namespace store

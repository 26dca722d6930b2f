// The undo journal beside an index file as the check of a data directory and the clearing of
// leftovers see it: whether the next open of the index puts it back, and if not, why not. The
// layout and the rules that tie a journal to one file are in btree_index.h.
#pragma once

#include <string>
#include <string_view>

namespace store {

enum class JournalState {
  kNone,           // there is no journal file
  kCleared,        // it holds nothing to put back
  kToPutBack,      // an update of this index file was cut short: the next IndexOpen puts it back
  kOfAnotherFile,  // a whole journal of another file (another extension): left alone
  kNotThisFile,    // it names this file, but the file is missing or no longer as the update left it
  kOlderLayout,    // a journal of the older layout, which names no file: never put back
  kCutShort,       // cut short while it was written, or damaged: never put back
};

// The journal's name beside an index file: "CUSTNAME.NDX" -> "CUSTNAME.JNL".
std::string IndexJournalName(std::string_view indexName);

// What the journal beside the index file holds, for an index of that key length and order.
JournalState IndexJournalState(std::string_view indexName, int keyLength, int order);

// The file a journal names (its own name with the extension NDX for the older layout, which names
// none); empty when the journal cannot be read or holds nothing.
std::string JournalIndexName(std::string_view journalName);

}  // namespace store

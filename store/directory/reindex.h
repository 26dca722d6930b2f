// Building the index files again from the record files: after the read/write error screen has
// deleted them, when one has gone missing, or on request (kvdata reindex).
//
// Each record gives its keys, in record order, as the index operations would have stored them as
// the records were written:
//  - a customer record (the header record too) gets its CUSTNAME.NDX and CUSTNUMB.NDX keys; an
//    erased customer gets none;
//  - an invoice record gets its InvoiceNameKey in INVNAME.NDX, its number in INVNUMB.NDX and, while
//    unpaid (InvPaidDate 19500101), its InvoiceNameKey in ACCREC.NDX; an erased invoice in record
//    R gets the erased keys ("ERASED|RECORD-119500101" + R, and R as its number key). The number
//    keys of erased records go in after all others, so that a live invoice whose number equals an
//    erased record's number keeps its key.
// A key that another record gave first is not stored (a note says so). The new index is filled from
// all its keys at once, sorted (IndexBuild: each node written once), or, when asked, key by key with
// IndexInsert in that order, which gives the very bytes the index operations would have written.
// Every new index is written beside the old one under the name NAME.NEW, with no undo journal,
// flushed, and takes the place of the old one only when all of them are complete; a failure leaves
// the old files as they were. The old index's journal goes with the file it belonged to.
//
// Rebuild while the indexes are closed (before OpenCustomerFiles / OpenInvoiceFiles).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/directory/work_progress.h"

namespace store {

// The five index file names, in the order CUSTNAME, CUSTNUMB, INVNAME, INVNUMB, ACCREC.
const std::vector<std::string>& IndexFileNames();
// The index files that do not exist.
std::vector<std::string> MissingIndexFiles();

struct RebuildResult {
  bool done = false;
  // When not done: what failed ("cannot read INVOICE.REC (error 2)").
  std::string failure;
  // Keys that could not be stored because another record holds them already, one line each.
  std::vector<std::string> notes;
};

// The record files the indexes are built from.
struct RecordSources {
  std::string customers = "CUSTOMER.REC";
  std::string invoices = "INVOICE.REC";
};

// How the new indexes are filled: from all their keys at once, sorted, or one key at a time (the
// index operations' own bytes, which some tests compare with).
enum class BuildMethod { kSorted, kOneKeyAtATime };

struct BuildOptions {
  BuildMethod method = BuildMethod::kSorted;
  ProgressReport progress;  // "rebuilding the indexes", records read of the records to read
};

// Builds the named index files (all five when the list is empty) from the record files. A record
// file that is missing or cannot be read fails the rebuild when one of its indexes is asked for.
RebuildResult RebuildIndexFiles(const std::vector<std::string>& which = {}, const RecordSources& from = {},
                                const BuildOptions& how = {});

// The first half of a rebuild, for a caller that puts the new files in place together with others
// (kvdata import, the demo data): the new indexes are left whole and flushed as NAME.NEW; a failure
// deletes them.
RebuildResult BuildNewIndexFiles(const std::vector<std::string>& which = {}, const RecordSources& from = {},
                                 const BuildOptions& how = {});
// The name a new index is built under: "CUSTNAME.NDX" -> "CUSTNAME.NEW".
std::string NewIndexFileName(std::string_view indexName);
// Renames NAME.NEW over the index and deletes the replaced index's undo journal: 0 or the DOS error.
int PutIndexInPlace(std::string_view indexName);
// Deletes the undo journal of an index file that has just been replaced, unless it is another file's.
void DropReplacedJournal(std::string_view indexName);
// DOS file names are the same without regard to case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace store

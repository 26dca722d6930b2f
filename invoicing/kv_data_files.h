// The main program's data files. At its start it puts right what an unfinished build, import or
// change left (store/directory/settle_directory.h), makes the record files that are missing with
// their header records, builds the index files again when one is missing (the read/write error
// screen deletes them), and opens CUSTOMER.REC and INVOICE.REC with their five indexes for its whole
// run. They are closed before it starts another program or ends.
#pragma once

namespace invoicing {

// A data file that cannot be made ready or opened is said in a box, and the program ends.
void OpenKvDataFiles();

// Makes the journal's checkpoint and closes the data files; nothing when none are open.
void CloseKvDataFiles();

}  // namespace invoicing

// The reports program's data files: CUSTOMER.REC and INVOICE.REC with their five indexes.
#pragma once

namespace control {

// Puts right what a build or an import that was stopped left (leftovers.h), then opens the
// customer file with CUSTNAME.NDX and CUSTNUMB.NDX, then the invoice file with
// INVNAME.NDX, INVNUMB.NDX and ACCREC.NDX. A record file that is missing, or a data file that is
// there but cannot be opened for reading and writing, is reported in a box (saying why: access
// denied, not a file, ...) and the program ends without touching any file. An index file that is
// missing while its record file holds records is built again from the record file first.
void OpenDataFiles();

// Closes the record files and indexes that are open; nothing when none are.
void CloseDataFiles();

}  // namespace control

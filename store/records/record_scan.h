// Reading a whole record file from its first record to its last, in blocks, without the open
// files of the program-wide store state: for the rebuild, the check and the CSV export.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

// Calls visit with every record number 1 to the record count (rounded as CustomerRecordCount
// does; a last record cut short is read with the rest of it cleared). Returns 0, or the DOS error
// of opening, reading or closing the file (-1: the file ended earlier than its size said); after a
// failed read no record past those visited is visited.
int ForEachCustomerRecord(std::string_view fileName, const std::function<void(int32_t, const CustomerRecord&)>& visit);
int ForEachInvoiceRecord(std::string_view fileName, const std::function<void(int32_t, const InvoiceRecord&)>& visit);
// The records of the file of that name, counted as the scans above count them (a last record cut
// short counts when it holds half a record or more); 0 when the file cannot be opened or closed.
int32_t RecordCountOfFile(std::string_view fileName, int recordLength);

}  // namespace store

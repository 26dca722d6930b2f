// The invoice file read from its first record to its last for what the index keys are made of,
// for the rebuild of the indexes and the check: each record's InvNumber, InvCustNumber,
// InvCustName, InvDate and InvPaidDate, decoded into one record that is used again for each (every
// other field keeps its cleared value), read a window of records at a time with FileReadFields (no
// copy of whole records where the host maps files). The record count is rounded as
// InvoiceRecordCount does; a last record cut short is read with the rest of it cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "store/records/invoice_record.h"

namespace store {

// 0, or the DOS error of opening, reading or closing the file (-1: the file ended earlier than its
// size said).
int ForEachInvoiceKeyFields(std::string_view fileName, const std::function<void(int32_t, const InvoiceRecord&)>& visit);

}  // namespace store

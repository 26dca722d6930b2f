// The data directory of the invoice save and re-billing tests, and a test platform whose disk can
// be made to fail at a chosen write or to report a chosen free space.
//
//   rec  invoice  customer            date      paid      total (cents)
//    1   header
//    2   100      27 SMITH, JOHN      02/10/96  unpaid    10500  (item: 2.5 x 40.00, tax 500)
//    3   101      31 JONES, MARY      02/20/96  03/01/96   4000
//    4   205      27 SMITH, JOHN      03/01/96  unpaid     2000
//    5   206      44 BAKER, AL        02/25/96  unpaid     1000  (customer not on file)
//
//   customer  name          total business  last sale
//    27       SMITH, JOHN   50000           03/01/96
//    31       JONES, MARY   4000            02/20/96
//
// In INVNAME.NDX order: 206 (BAKER), the header, 101 (JONES), 100 and 205 (SMITH). Records from 6
// on can be added by a test (erased ones, fillers). Today is 03/15/96.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_platform.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "tests/support/failing_writes.h"
#include "tests/support/session.h"

namespace billing_test {

// The Nth write (counted since writes was last set back) stops half way, as on a full disk.
class FaultyDisk : public testing_support::FailingWritePlatform {
 public:
  using testing_support::FailingWritePlatform::FailingWritePlatform;

  // The free space the disk reports; negative: the host's.
  int64_t freeSpace = -1;

  int64_t DiskFree(char drive) override { return freeSpace >= 0 ? freeSpace : TestPlatform::DiskFree(drive); }
};

using Session = testing_support::BasicSession<FaultyDisk>;

std::vector<store::InvoiceRecord> FixtureInvoices();
std::vector<store::CustomerRecord> FixtureCustomers();

// SCREENS.OVL and the record files: the fixture's, followed by the extra invoices (records 6 on).
// No index files: the start-up builds them.
void WriteFixture(Session& session, const std::vector<store::InvoiceRecord>& extraInvoices = {});
// RUNWHAT.DAT with "REBILL".
void HandOffRebill(Session& session);
// KV.CNF of version 3.6 with the reports program's defaults and StartingInvoiceNumber.
void WriteStartingInvoiceNumber(Session& session, const std::string& number);

// Runs a routine after the reports program's start-up (settings, screen images, data files), as the
// dispatch would; an empty routine is one start of the program.
int RunAfterStartUp(Session& session, const std::function<void()>& routine);

// The invoice texts of a new invoice for customer 27: number, date and paid date as given (MM/DD/YY).
void FillNewInvoice(int32_t number, const std::string& date, const std::string& paid, const std::string& total);

// The problems kvdata check finds in the session's directory (the programs must have ended).
std::vector<std::string> CheckProblems();

}  // namespace billing_test

// The data directory of the list tests, imported by kvdata from CSV, aged to 2026-06-30:
//
//   customer  name                  telephone
//   27        Smith, John           (012) 555-1234
//   28        O"Neil, Jr., Ann      none; no first address line
//   (99)      GHOST, GARY           not on file
//
//   invoice  customer  emp  date        paid        total    age on 2026-06-30
//   1001     27        3    2026-05-31              1.00     30
//   1002     27        3    2026-05-30              2.00     31
//   1003     27        4    2026-05-01              4.00     60
//   1004     27        4    2026-04-30              8.00     61
//   1005     27        3    2026-04-01             16.00     90
//   1006     27        3    2026-03-31             32.00     91
//   1007     27        3    2026-07-01             64.00     -1 (the day after)
//   1008     28        5    2026-06-30            100.00      0
//   1009     99        0    2025-12-31            200.00    181
//   1010     27        4    2026-01-15  2026-06-01 1000.00   paid
//
// Each total is the invoice's category 1 amount; no tax. The amounts are powers of two where a
// sum must show which invoices went into it.
#pragma once

#include <string>

#include "tests/store/kvdata_fixture.h"
#include "tests/support/temp_dir.h"

namespace lists_test {

inline const char kCustomers[] =
    "CustNumber,CustLastName,CustFirstName,CustAddress1,CustAddress2,CustCity,CustState,CustZip,CustArea1,CustPhone1\r\n"
    "27,Smith,John,12 Elm Street,,Springfield,IL,62701,012,555-1234\r\n"
    "28,\"O\"\"Neil, Jr.\",Ann,,4 Oak Avenue,Decatur,,62521,,\r\n";

inline const char kInvoices[] =
    "InvNumber,InvEmployee,InvCustNumber,InvCustName,InvDate,InvPaidDate,InvCatTotal1,InvSubtotal,InvTotal\r\n"
    "1001,3,27,\"SMITH, JOHN\",2026-05-31,,1.00,1.00,1.00\r\n"
    "1002,3,27,\"SMITH, JOHN\",2026-05-30,,2.00,2.00,2.00\r\n"
    "1003,4,27,\"SMITH, JOHN\",2026-05-01,,4.00,4.00,4.00\r\n"
    "1004,4,27,\"SMITH, JOHN\",2026-04-30,,8.00,8.00,8.00\r\n"
    "1005,3,27,\"SMITH, JOHN\",2026-04-01,,16.00,16.00,16.00\r\n"
    "1006,3,27,\"SMITH, JOHN\",2026-03-31,,32.00,32.00,32.00\r\n"
    "1007,3,27,\"SMITH, JOHN\",2026-07-01,,64.00,64.00,64.00\r\n"
    "1008,5,28,\"O\"\"NEIL, JR., ANN\",2026-06-30,,100.00,100.00,100.00\r\n"
    "1009,0,99,\"GHOST, GARY\",2025-12-31,,200.00,200.00,200.00\r\n"
    "1010,4,27,\"SMITH, JOHN\",2026-01-15,2026-06-01,1000.00,1000.00,1000.00\r\n";

// The fixture's record files and indexes in the directory data, from CSV files written in dir.
inline void ImportFixture(const testing_support::TempDir& dir, const std::string& data) {
  dir.Write("c.csv", kCustomers);
  dir.Write("i.csv", kInvoices);
  store_testing::Kvdata({"import", data, "--customers", dir.File("c.csv"), "--invoices", dir.File("i.csv")});
}

// The fixture's data directory, in dir/data; its path.
inline std::string WriteFixture(const testing_support::TempDir& dir) {
  const std::string data = dir.Subdirectory("data");
  ImportFixture(dir, data);
  return data;
}

}  // namespace lists_test

// A data directory as the suite's main program leaves it, written here with the record and index
// primitives but not by kvdata: the indexes filled in another order, CUSTNAME.NDX keys of another
// layout (the last name, a comma, the first name), an erased customer still indexed, invoices of
// customers that are not on file. kvdata check accepts it, and export then import gives the same
// record files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "store/directory/data_setup.h"
#include "store/index/btree_index.h"
#include "store/records/record_keys.h"
#include "tests/store/index_fixture.h"
#include "tests/store/kvdata_fixture.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

using store_testing::Customer;
using store_testing::ErasedInvoice;
using store_testing::HostFile;
using store_testing::Invoice;
using store_testing::Kvdata;
using store_testing::ToolRun;

// One index entry: the key's bytes and the number of the record it leads to, counted from 1 with
// the header as record 1. Key and number are given separately, so a test can pair a key with the
// wrong record on purpose.
struct Entry {
  std::string key;
  int32_t record;
};

// The other writer's customer name key: "LAST, FIRST" upper-cased, padded or cut to 34.
std::string OtherNameKey(const std::string& last, const std::string& first) {
  // Padding to the full width matters even for short names: a later delete or an expected message
  // has to use the same 34 bytes that went into the index.
  return store_testing::Padded(common::UpperCase(last + ", " + first));
}

// The records as they lie in the two record files, and the entries of the five indexes. The
// entries name their records by hand: element i of a record vector is record i + 2. Reordering or
// inserting a record therefore means renumbering the entries, and the numbers in the expected
// messages of the tests too.
struct OtherWriterData {
  std::vector<store::CustomerRecord> customers;  // records 2 on
  std::vector<store::InvoiceRecord> invoices;
  std::vector<Entry> custName, custNumb, invName, invNumb, accRec;
};

OtherWriterData MakeData() {
  OtherWriterData d;
  // The number 29 stays in the erased record, so its number key <1D><00><00><00> still matches it,
  // while its name key below is made from a name the record no longer holds.
  store::CustomerRecord erased = Customer(29, "ERASED|RECORD", "Old");  // Brown, since erased
  d.customers = {Customer(27, "Smith", "John"), Customer(28, "Jones", "Ann"), erased,
                 Customer(30, "O'Neil-Fitzgerald-Worthington", "Pat"), Customer(31, "M\x81ller", "Eva")};
  // The export and import test compares whole record files, so the values set here and in the
  // first invoice have to survive the way through CSV, the negative area code included.
  d.customers[0].CustAddress1 = "12 Main Street";
  d.customers[0].CustArea1 = -12;
  d.customers[0].CustPhone1 = 5551234;
  d.customers[1].CustTotalBusiness = 12345;
  d.customers[1].CustLastSale = 19960302;
  const store::CustomerRecord header = store::HeaderCustomerRecord();
  // Record 4 is keyed as "BROWN, OLD", not by its present name. The key of record 5 fills the
  // width exactly: 29 characters of last name, 2 for the comma and blank, 3 for "PAT".
  d.custName = {{OtherNameKey("HEADER|RECORD", ""), 1}, {OtherNameKey("Smith", "John"), 2},
                {OtherNameKey("Jones", "Ann"), 3},       {OtherNameKey("Brown", "Old"), 4},
                {OtherNameKey("O'Neil-Fitzgerald-Worthington", "Pat"), 5}, {OtherNameKey("M\x81ller", "Eva"), 6}};
  d.custNumb = {{store::NumberKeyOf(header.CustNumber), 1}, {store::NumberKeyOf(27), 2}, {store::NumberKeyOf(28), 3},
                {store::NumberKeyOf(29), 4}, {store::NumberKeyOf(30), 5}, {store::NumberKeyOf(31), 6}};

  // Records 2 to 7: an unpaid invoice, a cash sale (customer 900042 is not on file), an erased
  // record, an unpaid invoice of the erased customer 29, invoice number 4 (the erased record 4's
  // number key gives way to it), an erased record still indexed under its old key as well.
  store::InvoiceRecord unpaid = Invoice(1001, 27, "SMITH, JOHN", 19960301);
  unpaid.InvItem[0].ItemQuant = -225;
  unpaid.InvItem[0].ItemDesc = "Copper pipe (ft)";
  unpaid.InvItem[0].ItemPrice = 129;
  unpaid.InvItem[0].ItemCat = 2;
  unpaid.InvItem[0].ItemTotal = 323;
  unpaid.InvTaxRate = 0.05f;
  // The total agrees with the item and the tax rate: 323 plus 5 percent is 339.15, kept as 339.
  unpaid.InvTotal = 339;
  // The fifth argument is the date paid. This invoice and invoice 4 have one, so they stay out of
  // the receivables; the two without it are listed there.
  store::InvoiceRecord cash = Invoice(1002, 900042, "CASH SALE", 19960302, 19960302);
  cash.InvTerms = -1;  // no terms text
  // Despite the variable's name this is a live invoice; it is the customer who was erased. It
  // still counts as unpaid and belongs in ACCREC.NDX.
  store::InvoiceRecord removed = Invoice(1003, 29, "BROWN, OLD", 19960303);
  store::InvoiceRecord four = Invoice(4, 28, "JONES, ANN", 19960304, 19960310);
  d.invoices = {unpaid, cash, ErasedInvoice(), removed, four, ErasedInvoice()};
  const store::InvoiceRecord invoiceHeader = store::HeaderInvoiceRecord();
  // The record number is part of how a name key is made, so the old key of invoice 1004 is built
  // with 7, the record it once occupied. Record 7 thus has two entries here, and the second gives
  // the note the check test expects.
  d.invName = {{store::InvoiceNameKey(invoiceHeader, 1), 1}, {store::InvoiceNameKey(unpaid, 2), 2},
               {store::InvoiceNameKey(cash, 3), 3},          {store::ErasedInvoiceNameKey(4), 4},
               {store::InvoiceNameKey(removed, 5), 5},       {store::InvoiceNameKey(four, 6), 6},
               {store::ErasedInvoiceNameKey(7), 7},
               {store::InvoiceNameKey(Invoice(1004, 28, "JONES, ANN", 19960305), 7), 7}};
  // An erased record is keyed by its own record number, as 7 is here. Key 4 leads to record 6, the
  // live invoice 4, so no entry in this index leads to record 4.
  d.invNumb = {{store::NumberKeyOf(invoiceHeader.InvNumber), 1}, {store::NumberKeyOf(1001), 2},
               {store::NumberKeyOf(1002), 3}, {store::NumberKeyOf(1003), 5}, {store::NumberKeyOf(4), 6},
               {store::NumberKeyOf(7), 7}};
  // The header record is not among the receivables of this writer.
  d.accRec = {{store::InvoiceNameKey(unpaid, 2), 2}, {store::InvoiceNameKey(removed, 5), 5}};
  return d;
}

// Each index filled in its own order: last record first, and the number keys from the middle.
void WriteIndex(const char* name, int keyLength, std::vector<Entry> entries, bool fromTheMiddle) {
  // The entries are a copy, so the caller's lists keep their order.
  std::reverse(entries.begin(), entries.end());
  // Six entries numbered 1 to 6 are inserted as 3, 2, 1, 6, 5, 4: reversed first, then turned by
  // half their count.
  if (fromTheMiddle) std::rotate(entries.begin(), entries.begin() + static_cast<long>(entries.size() / 2), entries.end());
  store::IndexFile index;
  // A failed assertion leaves only this function; the caller goes on to the next index. The key
  // length, 20 and 6 are repeated when the last test reopens an index, and have to stay the same
  // in both places.
  ASSERT_EQ(store::IndexOpen(index, name, keyLength, 20, 6), 0) << name;
  for (const Entry& entry : entries) {
    ASSERT_EQ(store::IndexInsert(index, entry.key, entry.record), 0) << name << " " << store::ShowKey(entry.key);
  }
  ASSERT_EQ(store::IndexClose(index), 0) << name;
}

// Fills the five indexes through a test platform set to the given directory, which is why plain
// file names are enough. The scope is declared after the host and so ends before it, and both are
// gone before kvdata is run on the directory.
void WriteDirectory(const std::string& directory, const OtherWriterData& d) {
  platform::TestOptions options;
  options.directory = directory;
  platform::TestPlatform host(options);
  platform::ProgramScope scope(host);
  WriteIndex("CUSTNAME.NDX", 34, d.custName, false);
  WriteIndex("CUSTNUMB.NDX", 4, d.custNumb, true);
  WriteIndex("INVNAME.NDX", 34, d.invName, false);
  WriteIndex("INVNUMB.NDX", 4, d.invNumb, true);
  WriteIndex("ACCREC.NDX", 34, d.accRec, false);
}

// A fresh directory for each test or case. The members are built before the constructor's body
// runs, so the directory and the data are ready when the files are written.
struct OtherWriterDirectory {
  testing_support::TempDir dir;
  OtherWriterData data = MakeData();
  OtherWriterDirectory() {
    store_testing::WriteCustomers(dir, data.customers);
    store_testing::WriteInvoices(dir, data.invoices);
    WriteDirectory(dir.path(), data);
  }
};

// Entries left on erased records are notes and keep the exit status at 0. Invoices of customers
// 900042 and 29, and the header missing from the receivables, bring no message at all.
TEST(OtherWriter, CheckAcceptsItsIndexesAndNotesTheErasedCustomer) {
  OtherWriterDirectory other;
  ToolRun check = Kvdata({"check", other.dir.path()});
  EXPECT_EQ(check.status, 0) << check.out;
  std::string oldInvoiceKey = store::InvoiceNameKey(Invoice(1004, 28, "JONES, ANN", 19960305), 7);
  EXPECT_EQ(check.out, "note: CUSTNAME.NDX: the erased record 4 is still indexed under the key " +
                           store::ShowKey(OtherNameKey("Brown", "Old")) + " (the reports skip it)\n"
                           "note: CUSTNUMB.NDX: the erased record 4 is still indexed under the key <1D><00><00><00> "
                           "(the reports skip it)\n"
                           "note: INVNAME.NDX: the erased record 7 is still indexed under the key " +
                           store::ShowKey(oldInvoiceKey) + " (the reports skip it)\n"
                           "No problems found; 3 note(s).\n");
}

// The counts 5 and 6 include the erased records: they travel as rows too, which keeps every later
// record at its number. Only the record files are compared byte for byte. The copy's indexes are
// made by the import, without the leftover keys, so its check has no notes.
TEST(OtherWriter, ExportThenImportGivesTheSameRecordFiles) {
  OtherWriterDirectory other;
  ToolRun customers = Kvdata({"export", other.dir.path(), "customers"});
  ToolRun invoices = Kvdata({"export", other.dir.path(), "invoices"});
  ASSERT_EQ(customers.status, 0) << customers.err;
  ASSERT_EQ(invoices.status, 0) << invoices.err;
  testing_support::TempDir work;
  work.Write("c.csv", customers.out);
  work.Write("i.csv", invoices.out);
  std::string copy = work.Subdirectory("copy");
  ToolRun import = Kvdata({"import", copy, "--customers", work.File("c.csv"), "--invoices", work.File("i.csv")});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "Imported 5 customers and 6 invoices.\n");
  EXPECT_EQ(HostFile(copy + "/CUSTOMER.REC"), other.dir.Read("CUSTOMER.REC"));
  EXPECT_EQ(HostFile(copy + "/INVOICE.REC"), other.dir.Read("INVOICE.REC"));
  EXPECT_EQ(Kvdata({"check", copy}).out, "No problems found.\n");
}

// What the check still finds on that directory: one fault at a time, made through the index
// operations.
TEST(OtherWriter, CheckStillFindsKeysThatLeadAstray) {
  using store::ShowKey;
  // One change to one index, and the problem lines the check must print for it, in order. The
  // number of lines is also the problem count expected in the summary.
  struct Case {
    const char* name;
    const char* index;
    int keyLength;
    std::vector<Entry> remove;
    std::vector<Entry> add;
    std::vector<std::string> problems;
  };
  const std::string longName = "O'Neil-Fitzgerald-Worthington";
  // The key stops after 22 characters and blanks follow, so it no longer begins with the whole
  // last name.
  const std::string cutKey = store_testing::Padded("O'NEIL-FITZGERALD-WORT");
  // Deleting needs the very key MakeData inserted, so number, customer, name, date and record 5
  // must match it.
  const std::string removedKey = store::InvoiceNameKey(Invoice(1003, 29, "BROWN, OLD", 19960303), 5);
  // Adding a wrong key beside the good one gives one problem, as with Jonas. Replacing the good
  // key, as with the cut one, gives two: the key is wrong, and the record is left without a right
  // one. The comma layout passes in CUSTNAME.NDX but not in INVNAME.NDX, where the exact key is
  // wanted. In the messages bytes show as characters where they can: 99 is c, 31 is <1F>.
  const Case kCases[] = {
      {"a live customer no name key reaches", "CUSTNAME.NDX", 34, {{OtherNameKey("Jones", "Ann"), 3}}, {},
       {"CUSTNAME.NDX: record 3 (customer 28) has no key that begins with its last name JONES"}},
      {"a name key that is not the customer's name", "CUSTNAME.NDX", 34, {}, {{OtherNameKey("Jonas", "Ann"), 3}},
       {"CUSTNAME.NDX: the key " + ShowKey(OtherNameKey("Jonas", "Ann")) +
        " points to record 3 (customer 28), but does not begin with its last name JONES"}},
      {"a key cut inside a long name", "CUSTNAME.NDX", 34, {{OtherNameKey(longName, "Pat"), 5}}, {{cutKey, 5}},
       {"CUSTNAME.NDX: the key " + ShowKey(cutKey) +
            " points to record 5 (customer 30), but does not begin with its last name O'NEIL-FITZGERALD-WORTHINGTON",
        "CUSTNAME.NDX: record 5 (customer 30) has no key that begins with its last name "
        "O'NEIL-FITZGERALD-WORTHINGTON"}},
      {"a name key beyond the file", "CUSTNAME.NDX", 34, {}, {{OtherNameKey("Zorn", ""), 9}},
       {"CUSTNAME.NDX: the key " + ShowKey(OtherNameKey("Zorn", "")) + " points to record 9, which does not exist"}},
      {"a customer no number key reaches", "CUSTNUMB.NDX", 4, {{store::NumberKeyOf(31), 6}}, {},
       {"CUSTNUMB.NDX: record 6 (customer 31) has no key <1F><00><00><00>"}},
      {"a number key that is not the customer's number", "CUSTNUMB.NDX", 4, {}, {{store::NumberKeyOf(99), 2}},
       {"CUSTNUMB.NDX: the key c<00><00><00> points to record 2 (customer 27), whose key is <1B><00><00><00>"}},
      {"an unpaid invoice of a customer not on file missing", "ACCREC.NDX", 34, {{removedKey, 5}}, {},
       {"ACCREC.NDX: the unpaid record 5 (invoice 1003) is missing"}},
      {"an invoice name key of another layout", "INVNAME.NDX", 34, {}, {{OtherNameKey("Cash sale", ""), 3}},
       {"INVNAME.NDX: the key " + ShowKey(OtherNameKey("Cash sale", "")) +
        " points to record 3 (invoice 1002), whose key is " +
        ShowKey(store::InvoiceNameKey(Invoice(1002, 900042, "CASH SALE", 19960302, 19960302), 3))}},
  };
  for (const Case& c : kCases) {
    // Built anew for each case, so one case's fault can't show up in the next.
    OtherWriterDirectory other;
    {
      platform::TestOptions options;
      options.directory = other.dir.path();
      platform::TestPlatform host(options);
      platform::ProgramScope scope(host);
      store::IndexFile index;
      ASSERT_EQ(store::IndexOpen(index, c.index, c.keyLength, 20, 6), 0) << c.name;
      // Removals come first, so a case can exchange a record's key for another.
      for (const Entry& entry : c.remove) {
        int32_t record = 0;
        ASSERT_EQ(store::IndexDelete(index, entry.key, record), 0) << c.name;
      }
      for (const Entry& entry : c.add) ASSERT_EQ(store::IndexInsert(index, entry.key, entry.record), 0) << c.name;
      ASSERT_EQ(store::IndexClose(index), 0) << c.name;
    }
    ToolRun check = Kvdata({"check", other.dir.path()});
    EXPECT_EQ(check.status, 1) << c.name;
    std::string expected;
    for (const std::string& problem : c.problems) expected += problem + "\n";
    // Problems are printed ahead of the notes, so comparing the start of the output is enough for
    // their text and order.
    EXPECT_EQ(check.out.substr(0, expected.size()), expected) << c.name << "\n" << check.out;
    std::string summary = std::to_string(c.problems.size()) + " problem(s) found; 3 note(s).\n";
    // The count in the last line catches any further problem that the comparison of the start
    // would miss; the three notes of the unchanged directory must still be there.
    EXPECT_TRUE(check.out.ends_with(summary)) << c.name << "\n" << check.out;
  }
}

}  // namespace

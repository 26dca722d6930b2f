// The printed invoice, whole, byte for byte: the page as each setting of KV.CNF and each kind of
// invoice shape it, the copies of one print job, and a printer that is not ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "invoicing/print/invoice_print.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "tests/support/expected_printout.h"
#include "tests/support/session.h"

#ifndef PRINT_EXPECTED_DIR
#error "PRINT_EXPECTED_DIR names the folder of the expected printouts"
#endif

namespace {

using common::SettingsTable;
namespace setting = common::setting;

// The settings of a small business: the reports program's defaults with its own letterhead,
// footer and last line.
SettingsTable ShopSettings() {
  SettingsTable settings;
  common::SetReportDefaultSettings(settings);
  const char* header[6] = {"ACME TOOLS", "1 MILL ROAD", "SPRINGFIELD, IL 62701", "(217) 555-0100", "", ""};
  const char* footer[6] = {"WE APPRECIATE YOUR BUSINESS", "", "", "", "", "Please pay within 30 days"};
  for (int k = 1; k <= 6; ++k) {
    settings[setting::PageHeaderLine(k)] = header[k - 1];
    settings[setting::PageFooterLine(k)] = footer[k - 1];
  }
  settings[setting::InvoiceLastLine] = "Received by: ____________________   Date: ________";
  return settings;
}

store::CustomerRecord Smith() {
  store::CustomerRecord customer = store::BlankCustomerRecord();
  customer.CustNumber = 27;
  customer.CustLastName = "SMITH";
  customer.CustFirstName = "JOHN";
  customer.CustAddress1 = "12 ELM STREET";
  customer.CustCity = "SPRINGFIELD";
  customer.CustState = "IL";
  customer.CustZip = "62701";
  customer.CustAddress3 = "USA";
  return customer;
}

store::InvoiceItem Item(int16_t quantity, const char* description, int32_t price, int16_t category, int32_t total) {
  return {quantity, description, price, category, total};
}

// Invoice 101 of 03/15/96 for John Smith: two items in categories 1 and 11, 5 % tax on the first.
store::InvoiceRecord Invoice101() {
  store::InvoiceRecord invoice = store::BlankInvoiceRecord();
  invoice.InvNumber = 101;
  invoice.InvEmployee = 3;
  invoice.InvCustNumber = 27;
  invoice.InvCustName = "SMITH, JOHN";
  invoice.InvDate = 19960315;
  invoice.InvPaidDate = 19500101;
  invoice.InvReference = "PO 4471";
  invoice.InvComment[0] = "Delivered to the back door";
  invoice.InvComment[2] = "Thank you for your order";
  invoice.InvItem[0] = Item(3, "CLAW HAMMER", 1250, 1, 3750);
  invoice.InvItem[1] = Item(2, "FITTING", 2000, 11, 4000);
  invoice.InvCatTotal[0] = 3750;
  invoice.InvCat11Total = 4000;
  invoice.InvSubtotal = 7750;
  invoice.InvTaxRate = 0.05F;
  invoice.InvTax = 188;
  invoice.InvTotal = 7938;
  invoice.InvTerms = 8;  // "NET CASH - 30 DAYS"
  return invoice;
}

// The test platform that also records where in the printer bytes each print job was named and
// each document began, and whose printer answers its checks as readiness says, one check after
// the other (ready once they are used up).
class RecordingPrinter : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  void PrinterJobTitle(std::string_view title) override { marks.push_back("job " + std::string(title) + At()); }
  void PrinterDocument(std::string_view name) override { marks.push_back("document " + std::string(name) + At()); }
  bool PrinterReady(int port) override {
    if (checks < readiness.size()) return readiness[checks++];
    return TestPlatform::PrinterReady(port);
  }
  bool PrinterWrite(std::string_view bytes) override { return TestPlatform::PrinterWrite(bytes) && takesBytes; }

  std::vector<std::string> marks;
  std::vector<bool> readiness;
  size_t checks = 0;
  bool takesBytes = true;  // false: every write fails, as to a printer file that cannot be written

 private:
  std::string At() const { return " at " + std::to_string(printed.size()); }
};

// The widest printed line (in printer columns) and the number of lines of each page.
struct PageShape {
  int widest = 0;
  std::vector<int> pageLines;
};

PageShape ShapeOf(std::string_view bytes) {
  PageShape shape;
  common::PrintedColumn at;
  int lines = 0;
  for (char c : bytes) {
    at.Advance(std::string_view(&c, 1));
    shape.widest = std::max(shape.widest, at.column);
    if (c == '\n') ++lines;
    if (c == common::kFormFeed) {
      shape.pageLines.push_back(lines);
      lines = 0;
    }
  }
  return shape;
}

// The printout of one invoice as PrintInvoice prints it, and how the job went.
struct Printout {
  std::string bytes;
  std::vector<std::string> jobs;
  std::vector<std::string> marks;
  invoicing::PrintOutcome outcome = invoicing::PrintOutcome::kPrinted;
  int resultKey = 0;
};

Printout Print(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
               const SettingsTable& settings, const std::function<void(RecordingPrinter&)>& setUp = {}) {
  testing_support::BasicSession<RecordingPrinter> session;
  if (setUp) setUp(session.host);
  Printout printout;
  session.Run([&] {
    printout.outcome = invoicing::PrintInvoice(invoice, customer, settings);
    printout.resultKey = common::ResultKey;
  });
  printout.bytes = session.host.printed;
  printout.jobs = session.host.printJobs;
  printout.marks = session.host.marks;
  return printout;
}

struct PageCase {
  const char* name;  // the expected printout in tests/invoicing/expected
  std::function<void(SettingsTable&)> settings;
  std::function<void(store::InvoiceRecord&)> invoice;
  bool customerOnFile = true;
  std::function<void(store::CustomerRecord&)> customer = {};
};

const PageCase kPages[] = {
    {"invoice_letterhead.txt", {}, {}},
    // Pre-printed stationery five lines down, a window envelope at column 40, double-wide title
    // setting ignored without a letterhead.
    {"invoice_preprinted.txt",
     [](SettingsTable& s) {
       s[setting::UseLetterhead] = "NO ";
       s[setting::InvoiceStartLine] = "5";
       s[setting::AddressTabPosition] = "40";
       s[setting::DoubleWideHeadings] = "YES";
     },
     {}},
    {"invoice_paid.txt", {}, [](store::InvoiceRecord& i) { i.InvPaidDate = 19960402; i.InvTerms = 3; }},
    {"invoice_not_on_file.txt", {}, [](store::InvoiceRecord& i) { i.InvCustName = "JONES, MARY"; }, false},
    // No tax field: no tax line; terms 0: no terms.
    {"invoice_no_tax.txt",
     [](SettingsTable& s) { s[setting::TaxFieldName] = "           "; },
     [](store::InvoiceRecord& i) {
       i.InvTax = 0;
       i.InvTotal = 7750;
       i.InvTerms = 0;
     }},
    // Centred comments, a double-wide title and the graphic frame characters.
    {"invoice_centred.txt",
     [](SettingsTable& s) {
       s[setting::CenterCommentLines] = "YES";
       s[setting::DoubleWideHeadings] = "YES";
       s[setting::HorizontalLineChar] = "\xC4";
       s[setting::LeftFillerChar] = "\xB1";
       s[setting::RightFillerChar] = "\xB1";
     },
     [](store::InvoiceRecord& i) { i.InvComment[4] = "   Open Saturdays 9 to 12   "; }},
    // Quantities given as fractional-quantity codes: 1.234, 2.5, 12.5 and .5.
    {"invoice_fractions.txt", {},
     [](store::InvoiceRecord& i) {
       i.InvItem[0] = Item(-21234, "COPPER WIRE (KG)", 1000, 1, 1234);
       i.InvItem[1] = Item(-225, "PAINT (GAL)", 1800, 1, 4500);
       i.InvItem[2] = Item(-3125, "ROPE (FT)", 10, 1, 125);
       i.InvItem[3] = Item(-15, "LABOR (HRS)", 4000, 11, 2000);
       i.InvCatTotal[0] = 5859;
       i.InvCat11Total = 2000;
       i.InvTax = 293;
       i.InvTotal = 8152;
     }},
    // Ten items in ten categories and the other two on file too, the largest amounts, control
    // bytes in the record's texts and the settings, and a last line and an address block at
    // column 45 longer than the page.
    {"invoice_ten_items.txt",
     [](SettingsTable& s) {
       s[setting::SalesCategoryName(1)] = "HARDWARE   ";
       s[setting::AddressTabPosition] = "45";
       s[setting::InvoiceLastLine] = std::string(85, '_') + "\x0C";
       s[setting::PageFooterLine(2)] = "\x1B" "E bold?";
     },
     [](store::InvoiceRecord& i) {
       for (int k = 1; k <= 10; ++k) {
         i.InvItem[static_cast<size_t>(k - 1)] =
             Item(static_cast<int16_t>(k), k == 4 ? "TAB\tAND\x0C" "FEED" : "ITEM NUMBER 123456789012345678",
                  100 * k, static_cast<int16_t>(k), 100 * k * k);
         i.InvCatTotal[static_cast<size_t>(k - 1)] = 100 * k * k;
       }
       i.InvItem[9].ItemPrice = 2147483647;
       i.InvItem[9].ItemTotal = 2147483647;
       i.InvCatTotal[9] = 2147483647;
       i.InvCat11Total = 4000;
       i.InvCat12Total = 1500;
       i.InvTax = 123456789;
       i.InvTotal = 2147483647;
       i.InvReference = "REF\x1B" "2";
       for (std::string& comment : i.InvComment) comment = std::string(50, 'C');
     },
     true,
     // A name as long as its fields, from column 45: cut at column 80.
     [](store::CustomerRecord& c) {
       c.CustFirstName = "BARTHOLOMEW-ALEXANDR";
       c.CustLastName = "VANDERHOOVEN-FITZWILLIAMS-JONE";
     }},
};

TEST(InvoicePrint, WholePagesAsTheSettingsAndTheInvoiceShapeThem) {
  for (const PageCase& c : kPages) {
    SettingsTable settings = ShopSettings();
    if (c.settings) c.settings(settings);
    store::InvoiceRecord invoice = Invoice101();
    if (c.invoice) c.invoice(invoice);
    store::CustomerRecord customer = Smith();
    if (c.customer) c.customer(customer);
    const Printout printout = Print(invoice, c.customerOnFile ? &customer : nullptr, settings);
    EXPECT_EQ(printout.outcome, invoicing::PrintOutcome::kPrinted) << c.name;
    // One page of at most 66 lines, none of them past column 80 at 10 characters per inch.
    const PageShape shape = ShapeOf(printout.bytes);
    EXPECT_LE(shape.widest, 80) << c.name;
    ASSERT_EQ(shape.pageLines.size(), 1u) << c.name;
    EXPECT_LE(shape.pageLines[0], 66) << c.name;
    testing_support::ExpectPrintout(printout.bytes, PRINT_EXPECTED_DIR, c.name);
  }
}

// Records from another program may hold anything: any bytes make one page within column 80 whose
// only printer codes are those of the layout (the letterhead's and the label's), whatever the
// settings' texts hold too.
TEST(InvoicePrint, AnyRecordBytesStayWithinThePage) {
  std::mt19937 random(20);
  auto bytes = [&](size_t count) {
    std::string text(count, ' ');
    for (char& c : text) c = static_cast<char>(random() % 256);
    return text;
  };
  for (int run = 0; run < 300; ++run) {
    store::InvoiceBytes invoiceBytes;
    for (uint8_t& b : invoiceBytes) b = static_cast<uint8_t>(random());
    store::CustomerBytes customerBytes;
    for (uint8_t& b : customerBytes) b = static_cast<uint8_t>(random());
    SettingsTable settings = ShopSettings();
    for (int entry : {setting::TaxFieldName, setting::SalesCategoryName(3), setting::TermsAndConditions(2),
                      setting::PageFooterLine(1), setting::InvoiceLastLine}) {
      settings[entry] = bytes(random() % 90);
    }
    settings[setting::AddressTabPosition] = std::to_string(random() % 50);
    settings[setting::UseLetterhead] = run % 2 == 0 ? "YES" : "NO";
    settings[setting::InvoiceStartLine] = "15";
    const store::InvoiceRecord invoice = store::DecodeInvoiceRecord(invoiceBytes);
    const store::CustomerRecord customer = store::DecodeCustomerRecord(customerBytes);
    const Printout printout = Print(invoice, run % 3 == 0 ? nullptr : &customer, settings);
    const PageShape shape = ShapeOf(printout.bytes);
    EXPECT_LE(shape.widest, 80) << run;
    ASSERT_EQ(shape.pageLines.size(), 1u) << run;
    EXPECT_LE(shape.pageLines[0], 66) << run;
    std::string codes;
    for (char c : printout.bytes) {
      if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') codes.push_back(c);
    }
    EXPECT_EQ(codes, run % 2 == 0 ? "\x12\x1B\x12\x0C" : "\x1B\x12\x1B\x12\x0C") << run;
  }
}

// InvoiceCopies copies in one print job, each a whole page of its own: the page twice, two
// letterheads and two form feeds; the job is titled once and the invoice is one document.
TEST(InvoicePrint, CopiesArePagesOfOneJob) {
  const store::CustomerRecord customer = Smith();
  const std::string page = Print(Invoice101(), &customer, ShopSettings()).bytes;
  SettingsTable settings = ShopSettings();
  settings[setting::InvoiceCopies] = "2";
  const Printout printout = Print(Invoice101(), &customer, settings);
  EXPECT_EQ(printout.bytes, page + page);
  ASSERT_EQ(printout.jobs.size(), 1u);
  EXPECT_EQ(printout.jobs[0], page + page);
  EXPECT_EQ(printout.marks, (std::vector<std::string>{"job Invoice 101 at 0", "document invoice-101-SMITH at 0"}));
  // A count the file cannot mean is taken within 1 to 9.
  settings[setting::InvoiceCopies] = "0";
  EXPECT_EQ(Print(Invoice101(), &customer, settings).bytes, page);
}

// A printer that is not ready asks "PRINTER IS NOT READY:" before each copy: Enter tries again,
// F1 (or F10) gives up, and what was printed before (whole pages) is handed on as the job. A
// printer that does not take the bytes is told apart from one that did.
TEST(InvoicePrint, APrinterNotReadyIsTriedAgainOrGivenUp) {
  const store::CustomerRecord customer = Smith();
  SettingsTable settings = ShopSettings();
  settings[setting::InvoiceCopies] = "3";
  const std::string page = Print(Invoice101(), &customer, ShopSettings()).bytes;

  // Not ready at the second copy; Enter tries again, and it is.
  const Printout retried = Print(Invoice101(), &customer, settings, [](RecordingPrinter& host) {
    host.readiness = {true, false};
    host.Type("{Enter}");
  });
  EXPECT_EQ(retried.outcome, invoicing::PrintOutcome::kPrinted);
  EXPECT_EQ(retried.bytes, page + page + page);

  // Not ready at the second copy; F1 gives up.
  const Printout given = Print(Invoice101(), &customer, settings, [](RecordingPrinter& host) {
    host.readiness = {true, false};
    host.Type("{F1}");
  });
  EXPECT_EQ(given.outcome, invoicing::PrintOutcome::kGaveUp);
  EXPECT_EQ(given.resultKey, -59);
  EXPECT_EQ(given.bytes, page);
  ASSERT_EQ(given.jobs.size(), 1u);
  EXPECT_EQ(given.jobs[0], page);

  const Printout none = Print(Invoice101(), &customer, settings, [](RecordingPrinter& host) {
    host.readiness = {false};
    host.Type("{F10}");
  });
  EXPECT_EQ(none.outcome, invoicing::PrintOutcome::kGaveUp);
  EXPECT_EQ(none.resultKey, -68);
  EXPECT_EQ(none.bytes, "");
  EXPECT_EQ(none.marks, (std::vector<std::string>{"job Invoice 101 at 0"}));

  // A printer that takes nothing: the job says so.
  const Printout lost = Print(Invoice101(), &customer, settings, [](RecordingPrinter& host) { host.takesBytes = false; });
  EXPECT_EQ(lost.outcome, invoicing::PrintOutcome::kNotDelivered);
}

}  // namespace

// Printing the invoices of a range of numbers or dates in one print job, from the record files,
// and the selection in the status box that asks for the range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/settings.h"
#include "invoicing/print/invoice_range.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

using invoicing::InvoiceSelection;
using store_testing::Invoice;

// Marks where in the printer bytes each document began.
class DocumentRecorder : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  // The name is copied into a string because a string_view does not own its characters, and the
  // tests compare the names after the run has ended.
  void PrinterDocument(std::string_view name) override { documents.emplace_back(name); }
  std::vector<std::string> documents;
};

using RangeSession = testing_support::BasicSession<DocumentRecorder>;

// Customer 27 is on file; invoice 102's customer 99 is not. Record order is not number order: 90
// comes last, and an erased record lies between.
void WriteRecords(RangeSession& session) {
  store::CustomerRecord smith = store_testing::Customer(27, "SMITH", "JOHN");
  smith.CustAddress1 = "12 ELM STREET";
  store_testing::WriteCustomers(session.dir, {smith});
  // Invoices 101, 102 and 90 share the date 19960315, so a date range that finds them has to
  // settle their order by number: 90 is printed before 101 although it was written last.
  store_testing::WriteInvoices(session.dir, {
                                                Invoice(101, 27, "SMITH, JOHN", 19960315),
                                                Invoice(102, 99, "JONES, MARY", 19960315),
                                                store_testing::ErasedInvoice(),
                                                Invoice(103, 27, "SMITH, JOHN", 19960316),
                                                Invoice(90, 27, "SMITH, JOHN", 19960315),
                                            });
}

common::SettingsTable Settings() {
  common::SettingsTable settings;
  common::SetReportDefaultSettings(settings);
  return settings;
}

// Runs body with the record files open (indexes built from them).
void WithDataFiles(RangeSession& session, const std::function<void()>& body) {
  // A failed ASSERT_TRUE returns from this lambda, not from the test: body is then skipped and the
  // caller goes on to its own checks with the values it started with. The indexes are rebuilt
  // before the files are opened because WriteRecords supplies records alone.
  session.Run([&] {
    ASSERT_TRUE(store::RebuildIndexFiles().done);
    ASSERT_TRUE(store::OpenCustomerFiles());
    ASSERT_TRUE(store::OpenInvoiceFiles());
    body();
    store::CloseDataFiles();
  });
}

int FormFeeds(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\x0C')); }

TEST(InvoiceRange, ByNumberOrByDateInOrderInOneJob) {
  struct Case {
    InvoiceSelection selection;
    std::vector<std::string> documents;
  };
  // The number range 91 to 103 leaves out invoice 90, just below its lower end, and takes in 103,
  // its upper end. A date range of one day covers that day. January 1996 matches no record, so the
  // expected list is empty.
  const Case cases[] = {
      {{InvoiceSelection::By::kNumber, 91, 103}, {"invoice-101-SMITH", "invoice-102-JONES", "invoice-103-SMITH"}},
      {{InvoiceSelection::By::kDate, 19960315, 19960315}, {"invoice-90-SMITH", "invoice-101-SMITH", "invoice-102-JONES"}},
      {{InvoiceSelection::By::kDate, 19960101, 19960131}, {}},
  };
  for (const Case& c : cases) {
    // A new session for each case starts with no documents, printed bytes or print jobs, so the
    // totals below belong to one run.
    RangeSession session;
    WriteRecords(session);
    invoicing::RangePrintout printout;
    bool buffersKept = false;
    WithDataFiles(session, [&] {
      // A record is read before the run to stand for the one the user has on the screen. The run
      // has to leave both the buffer and the record number as it found them, although it reads
      // other invoices meanwhile. The comparison is made here, before WithDataFiles closes the
      // files.
      store::InvoiceRecNo = 3;
      store::ReadInvoiceRecord();
      const store::InvoiceRecord shown = store::InvoiceBuffer;
      printout = invoicing::PrintInvoiceRange(c.selection, Settings());
      buffersKept = store::InvoiceBuffer == shown && store::InvoiceRecNo == 3;
    });
    const std::string title = invoicing::SelectionTitle(c.selection);
    EXPECT_EQ(printout.invoices, static_cast<int>(c.documents.size())) << title;
    EXPECT_FALSE(printout.stopped) << title;
    EXPECT_EQ(session.host.documents, c.documents) << title;
    // One form feed is expected per invoice, and one print job for the whole range: three invoices
    // give three form feeds in one job. An empty range opens no job.
    EXPECT_EQ(FormFeeds(session.host.printed), static_cast<int>(c.documents.size())) << title;
    EXPECT_EQ(session.host.printJobs.size(), c.documents.empty() ? 0u : 1u) << title;
    EXPECT_TRUE(buffersKept) << title;
  }
}

TEST(InvoiceRange, EachInvoiceWithItsCustomerOrAsNotOnFile) {
  RangeSession session;
  WriteRecords(session);
  WithDataFiles(session, [] { invoicing::PrintInvoiceRange({InvoiceSelection::By::kNumber, 101, 102}, Settings()); });
  const std::string& bytes = session.host.printed;
  // The first form feed divides invoice 101 from 102. Searching each side separately shows that
  // each address block was printed with its own invoice; a search of all the bytes would also
  // accept them exchanged.
  const size_t second = bytes.find('\x0C');
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(bytes.substr(0, second).find("JOHN SMITH\r\n12 ELM STREET\r\n"), std::string::npos);
  EXPECT_NE(bytes.substr(second).find("JONES, MARY\r\nAddress NOT In Customer File\r\n"), std::string::npos);
}

TEST(InvoiceRange, AWaitingF1StopsTheRunBetweenInvoices) {
  RangeSession session;
  WriteRecords(session);
  // The key is queued before the run begins, so it is already waiting ahead of the first invoice.
  // That is why no invoice is counted and no byte is printed, although the range 1 to 999 covers
  // every invoice on file.
  session.host.Type("{F1}");
  invoicing::RangePrintout printout;
  WithDataFiles(session, [&] {
    printout = invoicing::PrintInvoiceRange({InvoiceSelection::By::kNumber, 1, 999}, Settings());
  });
  EXPECT_TRUE(printout.stopped);
  EXPECT_EQ(printout.invoices, 0);
  // The stopping key is left in ResultKey: F1 has the extended key code 59, held here as a
  // negative number.
  EXPECT_EQ(common::ResultKey, -59);
  EXPECT_EQ(session.host.printed, "");
}

TEST(InvoiceRange, TheSelectionAsksForNumbersOrDates) {
  struct Case {
    const char* keys;
    int invoices;
    const char* shown;
  };
  // The first case gives the limits backwards, 103 then 101, and still prints the three invoices
  // between them. Dates are typed as month, day and year, and the sixth digit completes the entry
  // without Enter. Leaving the first number empty selects nothing, and Esc ends without a result
  // box, hence the nullptr.
  const Case cases[] = {
      {"N103{Enter}{Wait 1}101{Enter}", 3, " INVOICES PRINTED: 3 "},
      {"D031596{Wait 1}031596", 3, " INVOICES PRINTED: 3 "},
      {"D010196{Wait 1}013196", 0, " NO INVOICES IN THAT RANGE "},
      {"N102{Enter}{Wait 1}{Enter}", 1, " INVOICES PRINTED: 1 "},  // no last: that one invoice
      {"D031696{Wait 1}{Enter}", 1, " INVOICES PRINTED: 1 "},      // no last date: that day
      {"N{Enter}{Wait 1}{Enter}", 0, " NO INVOICES IN THAT RANGE "},
      {"N{Esc}", 0, nullptr},
  };
  for (const Case& c : cases) {
    RangeSession session;
    WriteRecords(session);
    session.host.Type(c.keys);
    WithDataFiles(session, [] { invoicing::PrintInvoicesDialogue(Settings()); });
    EXPECT_EQ(static_cast<int>(session.host.documents.size()), c.invoices) << c.keys;
    // The run ends at the last question's wait for a key, with the box on the screen.
    if (c.shown != nullptr) {
      EXPECT_TRUE(testing_support::Shows(session.host.ScreenText(), c.shown)) << c.keys;
    }
  }
}

}  // namespace

// The unpaid invoice search as a user drives it: typed text, Next to the end of the receivables
// index, the age, the mailing label, restart and quit, and the entries that are passed over.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/console.h"
#include "reports/report_main.h"
#include "reports/functions/unpaid_search.h"
#include "store/directory/reindex.h"
#include "tests/reports/income_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using income_test::Cells;
using income_test::Row;
using testing_support::Session;

using testing_support::Shows;

// The program started with "INCOME"; choice 5 and the keys given. Polls between the steps of the
// search take keys waiting in the script, so each key after a step comes after a short pause.
struct Search {
  Session session;
  explicit Search(const std::string& keys, bool prepare = true) {
    if (prepare) income_test::WriteFixture(session);
    income_test::HandOffIncome(session);
    session.host.Type("5" + keys);
  }
  void Run() { session.Run(control::ReportMain); }
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
  // The invoice number shown at row 4, column 14.
  std::string Invoice(size_t i) const { return Cells(Snap(i), 4, 14, 3); }
};

constexpr const char* kStep = "{Wait 20}";

std::string Keys(std::initializer_list<std::string> steps) {
  std::string keys;
  for (const std::string& step : steps) keys += step + kStep;
  return keys;
}

TEST(UnpaidSearch, KeyOfTheTypedText) {
  EXPECT_EQ(reports::UnpaidSearchKey("smith, john and sons"), "SMITH, JOHN AND " + std::string(18, ' '));
  EXPECT_EQ(reports::UnpaidSearchKey(""), std::string(34, ' ')) << "an empty entry stands before every name";
}

TEST(UnpaidSearch, FromTheTypedNameToTheEndOfTheIndex) {
  Search search(Keys({"SMI{Enter}", "{Snap}N", "{Snap}N", "{Snap}x"}) + "{Snap}");
  search.Run();
  ASSERT_EQ(search.session.host.snapshots.size(), 4u);
  EXPECT_EQ(search.Invoice(0), "102") << "the first unpaid invoice at or after SMI";
  EXPECT_EQ(Cells(search.Snap(0), 6, 19, 11), "SMITH, JOHN");
  EXPECT_EQ(Cells(search.Snap(0), 8, 71, 8), "MM/DD/YY") << "unpaid: the date format in the paid-date place";
  EXPECT_TRUE(Shows(Row(search.Snap(0), 20), " UNPAID: Restart, Next, Label, Quit "));
  EXPECT_TRUE(Shows(Row(search.Snap(0), 25), "     F5 = Invoice Age    "));
  EXPECT_EQ(search.Invoice(1), "106") << "Next goes on past the names that begin with SMI";
  EXPECT_TRUE(Shows(Row(search.Snap(2), 20), " END OF FILE - NO 'UNPAID' MATCH "));
  EXPECT_TRUE(Shows(search.Snap(3), "BREAKDOWN OF INCOME BY DATE & CATEGORY")) << "then the income menu";
  EXPECT_TRUE(search.session.host.printed.empty());
}

TEST(UnpaidSearch, AnEmptyEntryListsEveryUnpaidInvoice) {
  // The index holds, in order: (CASH CUSTOMER), ADAMS, the erased and header records, JONES,
  // SMITH, TAYLOR. A name that begins with a punctuation mark comes first.
  Search search(Keys({"{Enter}", "{Snap}N", "{Snap}{Enter}", "{Snap}N", "{Snap}N", "{Snap}N", "{Snap}"}));
  search.Run();
  ASSERT_EQ(search.session.host.snapshots.size(), 6u);
  const char* kOrder[] = {"107", "105", "103", "102", "106"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(search.Invoice(i), kOrder[i]) << "invoice " << i + 1;
  EXPECT_TRUE(Shows(Row(search.Snap(5), 20), " END OF FILE - NO 'UNPAID' MATCH "));
}

TEST(UnpaidSearch, AgeOfTheInvoice) {
  const struct {
    const char* typed;
    const char* age;
  } kCases[] = {
      {"TAY", "Age = 0 Days"},   // dated today, 03/15/96
      {"ADA", "Age = 1 Days"},   // 03/14/96
      {"JON", "Age = 14 Days"},  // 03/01/96
  };
  for (const auto& c : kCases) {
    Search search(Keys({std::string(c.typed) + "{Enter}", "{F5}{Snap}"}));
    search.Run();
    ASSERT_EQ(search.session.host.snapshots.size(), 1u) << c.typed;
    EXPECT_TRUE(Shows(Row(search.Snap(0), 22), c.age)) << c.typed << ": " << Row(search.Snap(0), 22);
    EXPECT_TRUE(Shows(Row(search.Snap(0), 20), " UNPAID: Restart, Next, Label, Quit ")) << "prompted again";
  }
}

TEST(UnpaidSearch, LabelForTheInvoicesCustomer) {
  const struct {
    const char* typed;
    const char* label;
    const char* row9;
  } kCases[] = {
      {"SMI", "JOHN SMITH\r\n12 ELM STREET\r\n\r\nSPRINGFIELD, IL 62701\r\nUSA\r\n\x1BP\x12\r\n", "SPRINGFIELD, IL 62701"},
      // No first address line and no state.
      {"JON", "MARY JONES\r\n4 OAK AVENUE\r\nDECATUR 62521\r\n\r\n\r\n\x1BP\x12\r\n", "DECATUR,    62521"},
      // Not on file: the invoice's own name and the note the invoice screen shows.
      {"(", "(CASH CUSTOMER)\r\n(Address NOT In Customer File)\r\n \r\n\r\n\r\n\x1BP\x12\r\n", ""},
  };
  for (const auto& c : kCases) {
    Search search(Keys({std::string(c.typed) + "{Enter}", "L{Snap}"}));
    search.Run();
    ASSERT_EQ(search.session.host.printJobs.size(), 1u) << c.typed;
    EXPECT_EQ(search.session.host.printJobs[0], c.label) << c.typed;
    ASSERT_EQ(search.session.host.snapshots.size(), 1u) << c.typed;
    EXPECT_EQ(common::Trim(Cells(search.Snap(0), 9, 19, 30)), c.row9) << c.typed;
    EXPECT_TRUE(Shows(Row(search.Snap(0), 20), " UNPAID: Restart, Next, Label, Quit ")) << "prompted again";
  }
}

TEST(UnpaidSearch, RestartQuitAndTheWaysOut) {
  Search restart(Keys({"SMI{Enter}", "R", "{Snap}TAY{Enter}", "{Snap}Q", "{Snap}"}));
  restart.Run();
  ASSERT_EQ(restart.session.host.snapshots.size(), 3u);
  EXPECT_TRUE(Shows(Row(restart.Snap(0), 20), " UNPAID: Type Search Characters Or ENTER  "));
  EXPECT_EQ(restart.Invoice(1), "106");
  EXPECT_TRUE(Shows(restart.Snap(2), "BREAKDOWN OF INCOME BY DATE & CATEGORY")) << "Q: the income menu";

  const struct {
    const char* keys;
    const char* shown;
  } kWays[] = {
      {"SMI{Enter}{Wait 20}{F1}{Snap}", "BREAKDOWN OF INCOME BY DATE & CATEGORY"},
      {"SMI{Enter}{Wait 20}{F10}{Snap}", " BACKUP THE DATA FILES? (Y/N): "},
      {"{F1}{Wait 1}{Snap}", "BREAKDOWN OF INCOME BY DATE & CATEGORY"},
      // F10 typed while the search walks the index: read between its steps.
      {"{Enter}{Wait 1}{F10}{Snap}", " BACKUP THE DATA FILES? (Y/N): "},
      {"{Enter}{Wait 3}{F1}{Snap}", "BREAKDOWN OF INCOME BY DATE & CATEGORY"},
  };
  for (const auto& way : kWays) {
    Search search(way.keys);
    search.Run();
    ASSERT_EQ(search.session.host.snapshots.size(), 1u) << way.keys;
    EXPECT_TRUE(Shows(search.Snap(0), way.shown)) << way.keys;
  }
}

// The fixture's index files, then the invoice file changed under them.
void WriteChangedFixture(Session& session, const std::function<void(std::string&)>& change) {
  income_test::WriteFixture(session);
  session.Run([] { store::RebuildIndexFiles(); });
  std::string bytes = session.dir.Read("INVOICE.REC");
  change(bytes);
  session.dir.Write("INVOICE.REC", bytes);
}

TEST(UnpaidSearch, EntriesThatAreNoLongerUnpaidInvoicesArePassedOver) {
  // Invoice 102 (record 3) paid since its key went into ACCREC.NDX.
  Search paid(Keys({"SMI{Enter}", "{Snap}"}), false);
  WriteChangedFixture(paid.session, [](std::string& bytes) {
    store::InvoiceRecord record = store::DecodeInvoiceRecord(
        std::span<const uint8_t, 804>(reinterpret_cast<const uint8_t*>(bytes.data()) + 2 * 804, 804));
    record.InvPaidDate = 19960311;
    bytes.replace(2 * 804, 804, store_testing::Bytes(record));
  });
  paid.Run();
  ASSERT_EQ(paid.session.host.snapshots.size(), 1u);
  EXPECT_EQ(paid.Invoice(0), "106");

  // The last record (invoice 107) cut off the file: its index entry points past the end.
  Search cut(Keys({"{Enter}", "{Snap}"}), false);
  WriteChangedFixture(cut.session, [](std::string& bytes) { bytes.resize(8 * 804); });
  cut.Run();
  ASSERT_EQ(cut.session.host.snapshots.size(), 1u);
  EXPECT_EQ(cut.Invoice(0), "105");
}

}  // namespace

namespace {

// ACCREC.NDX with its root node's entry count beyond what a node holds (the file opens; the walk
// meets the damage).
void DamageReceivablesIndex(Session& session) {
  std::string bytes = session.dir.Read("ACCREC.NDX");
  ASSERT_GT(bytes.size(), 16u);
  uint32_t root = 0;
  for (int i = 3; i >= 0; --i) root = root << 8 | static_cast<uint8_t>(bytes[4 + static_cast<size_t>(i)]);
  ASSERT_LT(root + 10, bytes.size());
  bytes[root + 8] = '\xFF';
  bytes[root + 9] = '\x7F';
  session.dir.Write("ACCREC.NDX", bytes);
}

TEST(UnpaidSearch, ADamagedIndexIsSaidSoAndEndsTheSearch) {
  Search search(Keys({"{Enter}", "{Snap}x", "{Snap}"}), false);
  WriteChangedFixture(search.session, [](std::string&) {});
  DamageReceivablesIndex(search.session);
  search.Run();
  ASSERT_EQ(search.session.host.snapshots.size(), 2u);
  const std::string& box = search.Snap(0);
  EXPECT_TRUE(Shows(box, " THE INDEX FILE ACCREC.NDX IS DAMAGED ")) << box;
  EXPECT_TRUE(Shows(box, "kvdata check")) << box;
  EXPECT_FALSE(Shows(box, "END OF FILE - NO 'UNPAID' MATCH")) << "damage is not the end of the index";
  EXPECT_TRUE(Shows(search.Snap(1), "BREAKDOWN OF INCOME BY DATE & CATEGORY")) << search.Snap(1);
}

}  // namespace

// The field forms of the record CSV files, read and written as tables.
#include <gtest/gtest.h>

#include "store/csv/csv.h"
#include "store/csv/csv_fields.h"
#include "store/csv/csv_reader.h"

namespace {

namespace f = store::csv_fields;

TEST(RecordCsv, FieldsReadTheirForms) {
  struct Money {
    const char* text;
    int32_t cents;  // -1 with a fault
  };
  for (const Money& m : {Money{"1234.50", 123450}, Money{"-.05", -5}, Money{"7", 700}, Money{"", 0}, Money{"0.5", 50},
                         Money{"21474836.47", 2147483647}, Money{"21474836.48", -1}, Money{"1.005", -1},
                         Money{"1,234", -1}, Money{".", -1}, Money{"-", -1}}) {
    int32_t cents = -1;
    std::string fault = f::ReadMoney(m.text, cents);
    EXPECT_EQ(fault.empty() ? cents : -1, m.cents) << m.text;
  }
  struct Quantity {
    const char* text;
    int16_t code;
    bool good;
  };
  for (const Quantity& q : {Quantity{"3", 3, true}, Quantity{"5.", 5, true}, Quantity{"2.5", -225, true},
                            Quantity{"0.25", -2025, true}, Quantity{".25", -125, true}, Quantity{"12.34", -31234, true},
                            Quantity{"1.234", -21234, true}, Quantity{"123.45", 0, false}, Quantity{"-3", 0, false},
                            Quantity{"40000", 0, false}}) {
    int16_t code = 0;
    std::string fault = f::ReadQuantity(q.text, code);
    EXPECT_EQ(fault.empty(), q.good) << q.text;
    if (q.good) {
      EXPECT_EQ(code, q.code) << q.text;
    }
  }
  struct Date {
    const char* text;
    int32_t key;  // 0 with a fault
  };
  for (const Date& d : {Date{"1996-03-15", 19960315}, Date{"", 19500101}, Date{"2000-02-29", 20000229},
                        Date{"1900-02-29", 0}, Date{"1950-01-01", 0}, Date{"2050-01-01", 0}, Date{"03/15/96", 0}}) {
    int32_t key = 0;
    std::string fault = f::ReadDate(d.text, key);
    EXPECT_EQ(fault.empty() ? key : 0, d.key) << d.text;
  }
  int16_t area = 0;
  EXPECT_EQ(f::ReadAreaCode("012", area), "");
  EXPECT_EQ(area, -12);
  EXPECT_EQ(f::WriteAreaCode(area), "012");
  int32_t phone = 0;
  EXPECT_EQ(f::ReadPhone("555-1234", phone), "");
  EXPECT_EQ(phone, 5551234);
  EXPECT_NE(f::ReadPhone("555-12a4", phone), "");
  // Texts: UTF-8 in the file, code page 437 in the record.
  std::string text;
  EXPECT_EQ(f::ReadText("M\xC3\xBCller", 30, text), "");
  EXPECT_EQ(text, "M\x81ller");
  EXPECT_EQ(f::WriteText("M\x81ller   "), "M\xC3\xBCller");
  EXPECT_NE(f::ReadText("\xE2\x82\xAC", 30, text), "");  // the euro sign is not in code page 437
  EXPECT_NE(f::ReadText("\xC3", 30, text), "");          // cut UTF-8
  EXPECT_EQ(f::ReadText(f::WriteText("A\x7F"), 30, text), "");  // code 127 reads back as written
  EXPECT_EQ(text, "A\x7F");
  EXPECT_NE(f::ReadText(f::WriteText("A\x01"), 30, text), "");  // control codes stay refused
  float rate = 0;
  EXPECT_EQ(f::ReadRate(".0625", rate), "");
  EXPECT_EQ(rate, 0.0625f);
  EXPECT_EQ(f::WriteRate(0.05f), "0.05");
  EXPECT_NE(f::ReadRate("1.5", rate), "");
}

TEST(RecordCsv, QuotedFieldsAndLineNumbers) {
  store::CsvText csv = store::ParseCsv("a,\"b, \"\"c\"\"\"\r\n\"two\nlines\",x\nlast");
  ASSERT_TRUE(csv.error.empty());
  ASSERT_EQ(csv.rows.size(), 3u);
  EXPECT_EQ(csv.rows[0].fields, (std::vector<std::string>{"a", "b, \"c\""}));
  EXPECT_EQ(csv.rows[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
  EXPECT_EQ(csv.rows[2].line, 4);
  EXPECT_EQ(store::CsvLine({"a", "b, \"c\"", ""}), "a,\"b, \"\"c\"\"\",\r\n");
  store::CsvText bad = store::ParseCsv("a,b\n\"open,c\n");
  EXPECT_EQ(bad.errorLine, 2);
  EXPECT_EQ(bad.error, "a quoted field has no closing quote");
}

// A file read in pieces of any size gives the rows that the whole text gives: rows and quoted
// fields cut between two pieces, CR LF cut between them, a byte order mark, lone CRs and blank
// lines; and the same fault at the same line.
TEST(RecordCsv, RowsReadInPiecesAreTheRowsOfTheWholeText) {
  // Gives its text a few bytes at a time.
  class Trickle : public store::TextSource {
   public:
    Trickle(std::string_view text, size_t piece) : text_(text), piece_(piece) {}
    bool Read(std::span<char> into, size_t& got) override {
      got = std::min({into.size(), piece_, text_.size()});
      std::copy_n(text_.data(), got, into.data());
      text_.remove_prefix(got);
      return true;
    }

   private:
    std::string_view text_;
    size_t piece_;
  };
  const std::string kTexts[] = {
      "\xEF\xBB\xBF" "a,\"b, \"\"c\"\"\"\r\n\"two\nlines\",x\r\n\r\nlone,cr\rlast,\"\"",
      "a,b\r\nc,\"open\nd\n",
      "a,b\nc,d\"e\nf,g\n",
  };
  for (const std::string& text : kTexts) {
    store::CsvText whole = store::ParseCsv(text);
    for (size_t piece : {1, 2, 3, 5, 64}) {
      Trickle source(text, piece);
      store::CsvReader reader(source, 64);
      std::vector<store::CsvRow> rows;
      while (reader.Next()) rows.push_back({reader.line(), {reader.fields().begin(), reader.fields().end()}});
      ASSERT_EQ(rows.size(), whole.rows.size()) << piece;
      for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].line, whole.rows[r].line) << piece;
        EXPECT_EQ(rows[r].fields, whole.rows[r].fields) << piece;
      }
      EXPECT_EQ(reader.error(), whole.error) << piece;
      EXPECT_EQ(reader.errorLine(), whole.errorLine) << piece;
    }
  }
  store::CsvText first = store::ParseCsv(kTexts[0]);
  ASSERT_EQ(first.rows.size(), 5u);
  EXPECT_EQ(first.rows[0].fields, (std::vector<std::string>{"a", "b, \"c\""})) << "the mark is not a field's";
  EXPECT_EQ(first.rows[3].line, 5);
  EXPECT_EQ(first.rows[4].fields, (std::vector<std::string>{"last", ""}));
  EXPECT_EQ(store::ParseCsv(kTexts[1]).errorLine, 2);
  EXPECT_EQ(store::ParseCsv(kTexts[2]).error, "a double quote inside a field that does not start with one");
}

}  // namespace

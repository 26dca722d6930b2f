// The packing-list editor and the PRINT dialogue, run with scripted keys from the menu.
#include <gtest/gtest.h>

#include "packing/cratedoc.h"
#include "packing/list_editor.h"
#include "packing/packing_state.h"
#include "tests/packing/typed_keys.h"
#include "tests/support/session.h"

namespace {

using packing::Line;
using testing_support::Session;

using testing_support::Shows;

// Plays scripted keys into the whole packing-list program and checks what a user would see and
// what is left behind. Edit writes the start-up file, opens the list MAY, enters the editor and
// types the test's keys; each {Snap} in them keeps a copy of the screen. When the run returns, the
// tests read those copies, the final screen, the sounds, the printed text and the global lines
// through Line(n). A list or inventory file that a test needs must be written before Edit, because
// Edit runs the program.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }
std::string Dashes(int count) { return std::string(static_cast<size_t>(count), '-'); }
std::string Repeat(const std::string& glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

// Two inventory items: 1 HAMMER $12.95 category 3, 2 SAW $24.50 category 0.
std::string Inventory() {
  // An entry is 44 bytes: 30 of description, 8 of bin, a 4-byte price in cents and a 2-byte
  // category, low byte first. 0F 05 00 00 is 0x050F = 1295. The length 6 is given because a plain
  // C string would end at the first zero byte.
  std::string file = Padded("HAMMER", 30) + "BIN-A1  " + std::string("\x0F\x05\x00\x00\x03\x00", 6);
  file += Padded("  SAW", 30) + "BIN-A2  " + std::string("\x92\x09\x00\x00\x00\x00", 6);
  return file;
}

void Edit(Session& session, const std::string& keys) {
  session.dir.Write("RUNWHAT.DAT", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n");
  session.host.Type(packing_tests::Typed("MAY{Enter}E" + keys));
  session.Run(packing::CrateDocMain);
}

TEST(Editor, TheEditorScreen) {
  Session session;
  Edit(session, "{Snap}");
  const auto& host = session.host;
  EXPECT_TRUE(Shows(host.Line(2), "MIRO-PLUS - PACKING LIST MODULE"));
  EXPECT_EQ(host.Chars(6, 5, 73), std::string(22, ' ') + "PACKING LIST TOTAL = $0.00" + std::string(25, ' '));
  EXPECT_EQ(host.Attr(6, 5), 112);
  EXPECT_EQ(host.Chars(7, 5, 73), "Item  Quant            Description                    Price@       Total ");
  // Empty fields show as dashes in their full width: 5 for the quantity, 36 for the description,
  // 10 each for price and total.
  EXPECT_EQ(host.Chars(8, 6, 72), "1:   ----- " + std::string(36, '-') + " $---------- $---------- ");
  EXPECT_EQ(host.Chars(22, 6, 5), "15:  ");
  EXPECT_EQ(host.Attr(9, 6), 7);
  EXPECT_EQ(host.Line(25), " ↑↓/PgUp/PgDn │         INSERT: Alt+I     DELETE: Alt+D" + std::string(12, ' ') +
                               "│ ESC = EXIT ");
}

TEST(Editor, ThreeLinesWithTotalsAndAnInventoryItemThenPrintAndQuit) {
  Session session;
  session.dir.Write("STOCKBIN.DAT", Inventory());
  Edit(session,
       "3{Enter}WIDGET{Enter}12.34{Enter}"  // line 1: 3 x 12.34
       "2.25{Enter}BOLTS{Enter}1234.5{Enter}{Snap}"  // line 2: 2.2 (one decimal) x 1,234.50
       "{Enter}{F5}{Snap}{Down}{Snap}{Enter}{Snap}4{Enter}{Snap}{Esc}"  // line 3: SAW from the inventory
       "P{Enter}{Backspace}2{Enter}{Snap}{Enter}{Wait 500}"  // PRINT, title 1, 2 copies
       "QY");
  ASSERT_EQ(session.host.snapshots.size(), 6u);
  const std::string& afterTwo = session.host.snapshots[0];
  EXPECT_TRUE(Shows(afterTwo, "1:   3---- WIDGET" + Dashes(30) + " $     12.34 $     37.02 "));
  EXPECT_TRUE(Shows(afterTwo, "2:   2.2-- BOLTS" + Dashes(31) + " $  1,234.50 $  2,715.90 "));
  EXPECT_TRUE(Shows(afterTwo, "PACKING LIST TOTAL = $2,752.92"));

  const std::string& window = session.host.snapshots[1];
  EXPECT_TRUE(Shows(window, "╔═══" + Repeat("═", 40) + "╡Price╞═╡Cat╞═╗"));
  EXPECT_TRUE(Shows(window, "1:    HAMMER" + Dashes(24) + "  $     12.95   3  "));
  EXPECT_TRUE(Shows(window, "2:    SAW" + Dashes(27) + "  $     24.50   -- "));
  EXPECT_TRUE(Shows(window, "3:    " + Dashes(30) + "  " + Dashes(12) + "  -- "));
  EXPECT_TRUE(Shows(window, "╚══╡Inventory List╞" + Repeat("═", 21) + "╡Up/Dn/Enter/Esc╞═╝"));
  // The pick copies description and price but no quantity, so there is no total yet. The next
  // snapshot has 4 x 2450 = 9800 cents.
  EXPECT_TRUE(Shows(session.host.snapshots[3], "3:   ----- SAW" + Dashes(33) + " $     24.50 $---------- "));
  EXPECT_TRUE(Shows(session.host.snapshots[4], "3:   4---- SAW" + Dashes(33) + " $     24.50 $     98.00 "));
  EXPECT_TRUE(Shows(session.host.snapshots[4], "PACKING LIST TOTAL = $2,850.92"));
  EXPECT_TRUE(Shows(session.host.snapshots[5], "Press 'ENTER' When Your Printer Is Ready..."));

  // Two copies of one page each, with the list total in the heading.
  EXPECT_EQ(session.host.printJobs.size(), 1u);
  size_t first = session.host.printed.find("PACKING LIST #1  TOTAL = $2,850.92");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(session.host.printed.find("PACKING LIST #1  TOTAL = $2,850.92", first + 1), std::string::npos);
  EXPECT_EQ(std::count(session.host.printed.begin(), session.host.printed.end(), '\n'), 2 * 66);

  // QUIT with Y: three lines of 48 bytes, then the main program.
  std::string file = session.dir.Read("MAY.CTN");
  ASSERT_EQ(file.size(), 3u * 48);
  EXPECT_EQ(file.substr(4, 36), Padded("WIDGET", 36));
  EXPECT_EQ(file.substr(48 + 4, 36), Padded("BOLTS", 36));
  EXPECT_EQ(file.substr(96, 4), std::string("\x00\x00\x80\x40", 4));  // 4.0
  EXPECT_EQ(file.substr(96 + 4, 36), Padded("SAW", 36));
  EXPECT_EQ(file.substr(96 + 40, 8), std::string("\x92\x09\x00\x00\x48\x26\x00\x00", 8));  // 2450, 9800
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
}

TEST(Editor, MovingBetweenLinesAndPages) {
  struct Case {
    const char* name;
    std::string keys;
    int line;
    int firstOnScreen;
    int beeps;  // besides the file-name screen's
  };
  const std::string down14 = [] {
    std::string keys;
    for (int i = 0; i < 14; ++i) keys += "{Down}";
    return keys;
  }();
  const Case kCases[] = {
      {"PgDn from line 3", "{Down}{Down}{PgDn}", 18, 16, 0},
      {"and PgUp back", "{Down}{Down}{PgDn}{PgUp}", 3, 1, 0},
      {"Down from line 15", down14 + "{Down}", 16, 16, 0},
      {"Up from line 16", down14 + "{Down}{Up}", 15, 1, 0},
      {"Up onto line 1", "{Down}{Up}", 1, 1, 1},
      {"PgUp on page 1", "{PgUp}", 1, 1, 1},
      {"Enter through the three fields", "{Enter}{Enter}{Enter}", 2, 1, 0},
      {"Up from the description", "{Enter}{Up}", 1, 1, 0},
  };
  for (const Case& c : kCases) {
    Session session;
    Edit(session, c.keys);
    EXPECT_EQ(packing::CurrentLine, c.line) << c.name;
    EXPECT_EQ(session.host.Chars(8, 6, 4), (std::to_string(c.firstOnScreen) + ":   ").substr(0, 4)) << c.name;
    // The cast comes before the subtraction so that the difference is signed: a run without sounds
    // gives -1, not a huge unsigned number.
    EXPECT_EQ(static_cast<int>(session.host.sounds.size()) - 1, c.beeps) << c.name;
  }
}

TEST(Editor, LastPageAndLastLine) {
  Session session;
  std::string keys;
  for (int i = 0; i < 44; ++i) keys += "{PgDn}";
  Edit(session, keys + "{Snap}{PgDn}" + "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}");
  EXPECT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_EQ(packing::CurrentLine, 675);
  EXPECT_EQ(session.host.Chars(22, 6, 4), "675:");
  // PgDn on page 45 and Down on line 675 beep; the rest of the Downs move within the page.
  EXPECT_EQ(session.host.sounds.size(), 1u + 1 + 1);
}

// A list with named lines 9, 10, 11 and 675, for inserting and deleting at line 10.
void WriteNamedLines(Session& session) {
  std::string file;
  for (int n = 1; n <= 675; ++n) {
    std::string desc = (n == 9 || n == 10 || n == 11 || n == 675) ? "LINE " + std::to_string(n) : "";
    file += std::string(4, '\0') + Padded(desc, 36) + std::string(8, '\0');
  }
  session.dir.Write("MAY.CTN", file);
}

std::string ToLine10() {
  std::string keys;
  for (int i = 0; i < 9; ++i) keys += "{Down}";
  return keys;
}

TEST(Editor, InsertAndDeleteLines) {
  Session inserted;
  WriteNamedLines(inserted);
  Edit(inserted, ToLine10() + "{Alt+I}{Snap}Y");
  EXPECT_TRUE(Shows(inserted.host.snapshots[0], " INSERT LINE: ENTRY 675 WILL BE LOST: OK? (Y/N): "));
  EXPECT_EQ(Line(9).LineDesc, Padded("LINE 9", 36));
  EXPECT_EQ(Line(10), packing::PackingLine{});
  EXPECT_EQ(Line(11).LineDesc, Padded("LINE 10", 36));
  EXPECT_EQ(Line(12).LineDesc, Padded("LINE 11", 36));
  EXPECT_EQ(Line(675), packing::PackingLine{});  // the old line 675 is lost
  EXPECT_EQ(inserted.host.Chars(10, 11, 10), "----- ----");  // the page was drawn again

  Session deleted;
  WriteNamedLines(deleted);
  // Enter counts as yes at this question. The lines below move up by one, so 675 becomes 674 and
  // the freed last line is cleared.
  Edit(deleted, ToLine10() + "{Alt+D}{Snap}{Enter}");
  EXPECT_TRUE(Shows(deleted.host.snapshots[0], " DELETE CURRENT LINE ENTRY? (Y/N): "));
  EXPECT_EQ(Line(10).LineDesc, Padded("LINE 11", 36));
  EXPECT_EQ(Line(674).LineDesc, Padded("LINE 675", 36));
  EXPECT_EQ(Line(675), packing::PackingLine{});

  // N or Esc leave the list as it was.
  for (const char* answer : {"N", "{Esc}"}) {
    Session kept;
    WriteNamedLines(kept);
    Edit(kept, ToLine10() + "{Alt+D}" + answer + "{Alt+I}" + answer);
    EXPECT_EQ(Line(10).LineDesc, Padded("LINE 10", 36)) << answer;
    EXPECT_EQ(Line(675).LineDesc, Padded("LINE 675", 36)) << answer;
  }
}

TEST(Editor, AmountsThatDoNotFitAreRefused) {
  // A price above 999,999.99 is refused and asked again.
  Session price;
  // The refused 1000000 does not stay in the field, since the 5 typed next is read as 5.00.
  // Amounts are held in cents: 2 x 500 = 1000.
  Edit(price, "2{Enter}{Enter}1000000{Enter}5{Enter}");
  EXPECT_EQ(Line(1).LinePrice, 500);
  EXPECT_EQ(Line(1).LineTotal, 1000);

  EXPECT_EQ(price.host.sounds.size(), 2u);

  // 9,999 x 999.99 is 9,999,900.01: too long for the total. Left from the quantity: the quantity
  // stays, the old total too, and the quantity is asked again.
  Session quantity;
  Edit(quantity, "1{Enter}{Enter}999.99{Enter}{Up}{Backspace}9999{Enter}{Snap}{Enter}{Snap}");
  ASSERT_EQ(quantity.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(quantity.host.snapshots[0], "CALCULATED RETAIL VALUE IS TOO LONG FOR FIELD LENGTH:"));
  EXPECT_TRUE(Shows(quantity.host.Line(25), "INSERT: Alt+I"));  // back in the quantity field
  // The new quantity is stored while the total is still that of 1 x 999.99, so the two do not
  // match until an amount that fits is entered.
  EXPECT_EQ(Line(1).LineQuant, 9999);
  EXPECT_EQ(Line(1).LineTotal, 99999);
  EXPECT_EQ(packing::CurrentLine, 1);

  // Left from the price: the price stays and is asked again.
  Session total;
  Edit(total, "9999{Enter}{Enter}999.99{Enter}{Snap}{Enter}");
  ASSERT_EQ(total.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(total.host.snapshots[0], "CALCULATED RETAIL VALUE IS TOO LONG FOR FIELD LENGTH:"));
  EXPECT_EQ(Line(1).LinePrice, 99999);
  EXPECT_EQ(Line(1).LineTotal, 0);
  EXPECT_EQ(packing::CurrentLine, 1);
  EXPECT_EQ(total.host.CursorState().col, 62);  // after "999.99" in the price field again
}

TEST(Editor, QuantityAndPriceRules) {
  struct Case {
    const char* name;
    const char* keys;
    float quantity;
    int32_t price;
    int32_t total;
  };
  // In the first case 2.25 becomes 2.2, and 2.2 x 1000 cents is 2200. In the case left with Up, 3
  // x 200 gives 600; four Backspaces clear "2.00", and leaving the 5 with Up stores 500 without
  // working out 1500. After a refusal the same field is asked again, so 1/2 followed by 3 gives 3.
  const Case kCases[] = {
      {"quantity keeps one decimal", "2.25{Enter}{Enter}10{Enter}", 2.2f, 1000, 2200},
      {"price with one decimal", "1{Enter}{Enter}1234.5{Enter}", 1, 123450, 123450},
      {"cleared quantity gives no total", "3{Enter}{Enter}2{Enter}{Up}{Backspace}{Enter}", 0, 200, 0},
      {"price left with Up keeps the old total", "3{Enter}{Enter}2{Enter}{Up}{Enter}{Enter}{Backspace}{Backspace}{Backspace}{Backspace}5{Up}", 3, 500, 600},
      {"negative quantity refused", "-2{Enter}{Esc}", 0, 0, 0},
      {"quantity with a grouping comma", "1,000{Enter}{Enter}2{Enter}", 1000, 200, 200000},
      {"quantity that is no number refused", "1/2{Enter}3{Enter}{Enter}2{Enter}", 3, 200, 600},
      {"price with a grouping comma", "1{Enter}{Enter}1,234{Enter}", 1, 123400, 123400},
      {"price with a dollar sign", "2{Enter}{Enter}$5{Enter}", 2, 500, 1000},
      {"price with a misplaced comma refused", "2{Enter}{Enter}1,2{Enter}3{Enter}", 2, 300, 600},
      {"price that is no number refused", "2{Enter}{Enter}5/2{Enter}4{Enter}", 2, 400, 800},
  };
  for (const Case& c : kCases) {
    // Line(1) is global and outlives a session. A new session has no MAY.CTN, so loading clears
    // the lines and no case sees the amounts of the one before.
    Session session;
    Edit(session, c.keys);
    EXPECT_EQ(Line(1).LineQuant, c.quantity) << c.name;
    EXPECT_EQ(Line(1).LinePrice, c.price) << c.name;
    EXPECT_EQ(Line(1).LineTotal, c.total) << c.name;
  }
}

TEST(Editor, QuantitiesFromAnotherProgramsFile) {
  // 10,000,000, 0.00001 and 2.25, written by a program that keeps more than one decimal.
  Session session;
  const std::string bits[] = {std::string("\x80\x96\x18\x4B", 4), std::string("\xAC\xC5\x27\x37", 4),
                              std::string("\x00\x00\x10\x40", 4)};
  std::string file;
  for (const std::string& quantity : bits) file += quantity + Padded("ITEM", 36) + std::string(8, '\0');
  session.dir.Write("MAY.CTN", file);
  Edit(session, "{Snap}{Down}{Down}{Snap}{Esc}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  // Plain decimals cut after one decimal; one wider than its five cells shows as overflow.
  EXPECT_TRUE(Shows(session.host.snapshots[0], "1:   ***** ITEM"));
  EXPECT_TRUE(Shows(session.host.snapshots[0], "2:   .0--- ITEM"));
  EXPECT_TRUE(Shows(session.host.snapshots[0], "3:   2.2-- ITEM"));
  // Passing through the quantity field keeps the wide one; the others keep one decimal.
  EXPECT_EQ(Line(1).LineQuant, 1e7f);
  EXPECT_EQ(Line(2).LineQuant, 0.0f);
  EXPECT_TRUE(Shows(session.host.snapshots[1], "1:   ***** ITEM"));
}

TEST(Editor, F5WithoutInventoryFile) {
  Session session;
  Edit(session, "{Enter}{F5}{Snap}{Enter}{Snap}");
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], " Inventory File 'STOCKBIN.DAT' Not Available: "));
  EXPECT_TRUE(Shows(session.host.Line(25), "F5 = SHOW INVENTORY LIST"));  // back in the description
}

TEST(Editor, InventoryWindowPages) {
  // 40 items; PgDn twice shows page 3 (entries 31 to 45), Up from 31 goes back to 30 on page 2.
  Session session;
  std::string file;
  for (int i = 1; i <= 40; ++i) file += Padded("ITEM " + std::to_string(i), 30) + std::string(8, ' ') + std::string("\x64\x00\x00\x00\x01\x00", 6);
  session.dir.Write("STOCKBIN.DAT", file);
  Edit(session, "{Enter}{F5}{PgDn}{PgDn}{Snap}{Up}{Snap}{PgUp}{Snap}{Enter}");
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "31:   ITEM 31"));
  EXPECT_TRUE(Shows(session.host.snapshots[0], "41:   " + Dashes(30) + "  " + Dashes(12) + "  -- "));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "30:   ITEM 30"));
  EXPECT_TRUE(Shows(session.host.snapshots[2], "15:   ITEM 15"));
  EXPECT_EQ(Line(1).LineDesc, Padded("ITEM 15", 36));
  EXPECT_EQ(Line(1).LinePrice, 100);
}

TEST(PrintDialog, TheDialogueAndItsWayOut) {
  Session session;
  session.dir.Write("MAY.CTN", std::string(4, '\0') + Padded("ONE", 36) + std::string(8, '\0'));
  session.dir.Write("RUNWHAT.DAT", "CRATEDOC\r\n");
  // Snapshots by index: 0 the title question, 1 the copies question, 2 the menu after printing, 3
  // the menu after Esc at the title question. The {Enter} after the copies says the printer is
  // ready, and the wait gives the page time to print.
  session.host.Type(packing_tests::Typed("MAY{Enter}P{Snap}{Enter}{Snap}{Backspace}0{Enter}{Enter}{Wait 200}{Snap}P{Esc}{Snap}"));
  session.Run(packing::CrateDocMain);
  ASSERT_EQ(session.host.snapshots.size(), 4u);
  const std::string& first = session.host.snapshots[0];
  EXPECT_TRUE(Shows(first, "PRINT A PACKING LIST"));
  EXPECT_TRUE(Shows(first, "Necessary, With 50 Listed Items Per Page. The LAST Item"));
  EXPECT_TRUE(Shows(first, "(Press 'ESC' To Quit)"));
  EXPECT_TRUE(Shows(first, "Enter Title ID # Of This Packing List..: 1-"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "Enter The Number Of Copies To Be Printed: 1"));
  // Copies entered as 0 print one copy.
  EXPECT_EQ(std::count(session.host.printed.begin(), session.host.printed.end(), '\n'), 66);
  EXPECT_TRUE(Shows(session.host.snapshots[2], "Enter The 1st 'LETTER'"));
  EXPECT_TRUE(Shows(session.host.snapshots[3], "Enter The 1st 'LETTER'"));
}

}  // namespace

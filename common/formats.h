// Number and date formatting of the common library: numeric pictures, date checks, date keys,
// day numbers, invoice ages and the date entry field.
//
// Date texts are 8 characters in the program's date format (common::DateFormat: "MM/DD/YY",
// "DD/MM/YY" or "YY/MM/DD"). A two-digit year from 50 up lies in the 1900s, below 50 in the 2000s.
// The date key is the number YYYYMMDD; 19500101 means no date.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

constexpr int32_t kNoDateKey = 19500101;

// value written with a numeric picture ("##,###,###.##", "$$##,###.##", ".####", ...). A value that
// does not fit is "%" followed by the number in its shortest form (longer than the picture).
std::string FormatNumber(std::string_view picture, double value);
// A numeric picture in its parts; prefix and suffix point into the picture's own text, so the
// text must outlive it. FormatNumber and the printed reports' money texts read pictures with it.
struct NumericPicture {
  std::string_view prefix;      // the literal "$" of column 1
  bool floatingDollar = false;  // "$$": "$" directly before the first digit
  size_t wholePositions = 0;    // "#" and "," left of the point, plus the two of "$$"
  bool grouping = false;        // a "," left of the point
  bool point = false;
  int decimals = 0;
  std::string_view suffix;  // whatever follows the number
};
NumericPicture ReadNumericPicture(std::string_view text);

// The full year of a two-digit year (0-99) by the century rule; any other year as it is.
int WidenYear(int year);
// bad: -1 when the date is impossible, else 0. A two-digit year (0-99) is widened by the century
// rule; the years allowed are 1900-9999.
void CheckDate(int month, int day, int& year, int& bad);
// YYYYMMDD of a date text in the date format; 19500101 for an empty or blank text. The text is not
// checked (CheckDate does that): any text gives some key.
int32_t DateKey(std::string_view dateText);
// The date text of a key in the date format; a key of 19500101 or less gives "01/01/50" ("50/01/01"
// for "YY/MM/DD").
std::string DateText(int32_t key);
// The same in a given date format (an unknown one is taken as "MM/DD/YY").
std::string DateTextIn(int32_t key, std::string_view format);
// Today (the system date) as a date text in a given format: TodayText, TodayMDY.
std::string TodayTextIn(std::string_view format);
// The empty-date text of the date format: "01/01/50", or "50/01/01" for "YY/MM/DD".
std::string NoDateText();
// Days from 1 January 1899 (a two-digit year is widened first). The date is not checked: a month
// outside 1-12 adds nothing for its month.
double DayNumber(int month, int day, int year);
// Month, day and year of a date text written in format ("MM/DD/YY", "DD/MM/YY" or "YY/MM/DD"; any
// other is taken as "MM/DD/YY"): each is the leading number of its two characters (0 when none or
// missing); the year stays two-digit.
void SplitDate(std::string_view dateText, std::string_view format, int& month, int& day, int& year);
// Days from the date to today (common::TodayMDY) as text; a date in the future gets "+". An
// impossible date shows "ERROR: Invalid Date:" and gives "0".
std::string DateAge(std::string_view dateText);
// The date entry field at (row, col): "  /  /  ", digits only. ResultKey gets the key that ended it
// (Esc becomes key::kF1). error is 1 when the date was refused (the caller offers the field again); the
// text then holds the digits typed so far ("12/31") and ResultKey the answer to the "INVALID DATE:"
// box. A field left with no digit gives an empty text, a valid empty date.
void DateField(std::string& dateText, int row, int col, int attr, int& error);

// The editing and checking of a date entry field, shared by the date fields of the programs: the
// text is edited at (row, col) in the "  /  /  " mask, digits only ("01/01/50" and "50/01/01", the
// stored empty date, show as an empty field), and exitKey gets the key that ended the editing.
// A key of leaveKeys leaves the field as it is (kLeft); otherwise the text is cut to what was
// typed and the date is read in format: kEmpty when no digit was typed (the text is then empty),
// kGood, or kBad. The caller says what a bad date means on its screen.
enum class TypedDate { kLeft, kEmpty, kGood, kBad };
// With autoExit the field ends as soon as it is full (as the date fields of the suite's screens
// do); without, only at a key that ends editing, so that a date shown can be typed over.
TypedDate EditDate(std::string& text, std::string_view format, int row, int col, int attr,
                   std::initializer_list<int> leaveKeys, int& exitKey, bool autoExit = true);

}  // namespace common

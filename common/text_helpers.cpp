// Text helpers: case, stripping characters, date and time texts, the value of a text.
#include <cstdio>
#include <cstdlib>

#include "common/console.h"

namespace common {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two characters of text from position (1-based) read as a number; missing characters count 0.
int TwoDigits(std::string_view text, size_t position, size_t count = 2) {
  int value = 0;
  for (size_t i = position - 1; i < position - 1 + count; ++i) {
    char c = i < text.size() ? text[i] : '0';
    // A non-digit counts as 0 but still takes its place: " 5" gives 5, while "5 " gives 50.
    value = value * 10 + (IsDigit(c) ? c - '0' : 0);
  }
  return value;
}

void PutTwo(std::string& text, size_t at, int value) {
  // The remainder of a negative number is negative in C++, so 100 is added and the remainder taken
  // again: 1995 gives 95 and -1 gives 99. Both characters are therefore digits.
  value = ((value % 100) + 100) % 100;
  text[at] = static_cast<char>('0' + value / 10);
  text[at + 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (IsLower(c)) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Any character that is not an ASCII letter ends a run, so the next letter becomes a capital:
// "o'NEIL 2nd" turns into "O'Neil 2Nd".
void ProperCase(std::string& text) {
  bool inRun = false;
  for (char& c : text) {
    if (IsUpper(c) || IsLower(c)) {
      if (!inRun && IsLower(c)) c = static_cast<char>(c - 'a' + 'A');
      if (inRun && IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
      inRun = true;
    } else {
      inRun = false;
    }
  }
}

// Moves the kept characters to the front and returns their count without shortening the text.
// "A-B-C" without "-" returns 3 and leaves "ABC-C", so the caller must use only the first 3
// characters.
int StripChars(std::string& text, std::string_view removeSet) {
  if (removeSet.empty() || text.empty()) return static_cast<int>(text.size());
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (removeSet.find(text[i]) == std::string_view::npos) text[kept++] = text[i];
  }
  return static_cast<int>(kept);
}

// Fields are taken by position and the separators are not checked. Only a text of exactly 10
// characters has a four-digit year: "12/31/94" gives 1994, "12/31/2005" gives 2005.
void TextToDate(int& month, int& day, int& year, std::string_view text) {
  month = TwoDigits(text, 1);
  day = TwoDigits(text, 4);
  year = text.size() == 10 ? TwoDigits(text, 7, 4) : TwoDigits(text, 7);
  if (year <= 1900) year += 1900;
}

// The length of text on entry chooses the form: under 8 it stays unchanged, 8 or 9 gets a
// two-digit year, 10 or more a four-digit one. Characters past the date are kept.
void DateToText(int month, int day, int year, std::string& text) {
  if (text.size() < 8) return;
  if (text.size() >= 10) {
    if (year <= 100) year += 1900;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", month % 100, day % 100, year % 10000);
    text.replace(0, 10, buffer, 10);
    return;
  }
  PutTwo(text, 0, month);
  text[2] = '/';
  PutTwo(text, 3, day);
  text[5] = '/';
  PutTwo(text, 6, year);
}

// Here too the length decides: under 5 nothing is written, and seconds need at least 8.
void TimeToText(int hour, int minute, int second, std::string& text) {
  if (text.size() < 5) return;
  PutTwo(text, 0, hour);
  text[2] = ':';
  PutTwo(text, 3, minute);
  if (text.size() >= 8) {
    text[5] = ':';
    PutTwo(text, 6, second);
  }
}

void TextToTime(int& hour, int& minute, int& second, std::string_view text) {
  hour = TwoDigits(text, 1);
  minute = TwoDigits(text, 4);
  second = text.size() >= 8 ? TwoDigits(text, 7) : 0;
}

// Reads the number at the front and ignores what follows, so "12abc" gives 12 and a text without
// digits gives 0. The number is copied out piece by piece so that strtod sees only the accepted
// forms.
double Value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  // The exponent counts only if a digit follows, so "5E+" is 5. A 'D' is rewritten as 'e' for
  // strtod: "1D3" gives 1000.
  if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a real is the largest real, never an infinity.
  if (value > 1.7976931348623157e308) return 1.7976931348623157e308;
  if (value < -1.7976931348623157e308) return -1.7976931348623157e308;
  return value;
}

// A blank stands where a minus sign would: 7 gives " 7", -7 gives "-7".
std::string NumberText(long long value) {
  std::string digits = std::to_string(value);
  return value >= 0 ? " " + digits : digits;
}

// Only blanks are removed, not tabs; a text of blanks alone becomes empty.
std::string RightTrim(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

// The result is always exactly width characters: longer text is cut, so "ABCDE" at width 3 gives
// "ABC".
std::string PadRight(std::string_view text, size_t width, char fill) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, fill);
  return out;
}

}  // namespace common

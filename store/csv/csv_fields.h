// The field forms of the record CSV files (record_csv.h): reading a field's text into its value
// (an empty error text, or what is wrong) and writing a value as its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace store::csv_fields {

// A whole number from low to high.
std::string ReadNumber(std::string_view text, int64_t low, int64_t high, int64_t& value);
// UTF-8 text of at most width code page 437 characters.
std::string ReadText(std::string_view text, size_t width, std::string& value);
// The same into a record's field of width bytes, padded with blanks: true, or false with fault.
bool ReadTextInto(std::string_view text, size_t width, uint8_t* field, std::string& fault);
std::string WriteText(std::string_view value);
// A field's text without its trailing blanks, in its CSV form, added to a row.
void AppendText(std::string& row, std::string_view value);
// Money: digits with at most two decimals, "-" allowed; in cents, within 32 bits.
std::string ReadMoney(std::string_view text, int32_t& cents);
// The same, telling only whether the text is an amount.
bool ParseMoney(std::string_view text, int32_t& cents);
// Money as written: "-" for a negative amount, the units, "." and two places.
void AppendMoney(std::string& row, int64_t cents);
// YYYY-MM-DD from 1950-01-02 to 2049-12-31, or empty for no date (19500101).
std::string ReadDate(std::string_view text, int32_t& key);
std::string WriteDate(int32_t key);
void AppendDate(std::string& row, int32_t key);
// A quantity: a whole number 0 to 32767, or one with a decimal point stored as its code.
std::string ReadQuantity(std::string_view text, int16_t& quantity);
// An area code: digits, a leading zero kept (stored negated).
std::string ReadAreaCode(std::string_view text, int16_t& areaCode);
std::string WriteAreaCode(int16_t areaCode);
// A telephone number: digits, "-" allowed between them.
std::string ReadPhone(std::string_view text, int32_t& number);
// A tax rate: a decimal fraction from 0 to below 1.
std::string ReadRate(std::string_view text, float& rate);
std::string WriteRate(float rate);

}  // namespace store::csv_fields

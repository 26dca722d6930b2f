// Numeric pictures: every picture the screens and reports use, signs, rounding, values of 0 and
// values too large for their picture.
#include <gtest/gtest.h>

#include <limits>

#include "common/formats.h"

namespace {

struct PictureCase {
  const char* name;
  const char* picture;
  double value;
  const char* shown;
};

const PictureCase kPictureCases[] = {
    // Grouping: the comma counts as a digit position.
    {"income total", "##,###,###.##", 1234567.891, " 1,234,567.89"},
    {"income total fills every position", "##,###,###.##", 99999999.99, "99,999,999.99"},
    {"no comma below a thousand", "#,###,###.##", 100, "      100.00"},
    {"average invoice", "#,###,###.##", 1234.5, "    1,234.50"},
    {"rounding carries into a new group", "#,###,###.##", 999999.999, "1,000,000.00"},
    {"printed summary", "###,###,###.##", 123456789.12, "123,456,789.12"},
    {"packing list", "###,###.##", 1234.5, "  1,234.50"},
    // Negative values: the "-" takes the digit position before the first digit.
    {"negative total", "##,###,###.##", -5, "        -5.00"},
    {"negative fills every position", "##,###,###.##", -9999999.99, "-9,999,999.99"},
    {"negative without grouping", "######.##", -2.675, "    -2.68"},
    {"negative below 1 keeps its zero", "######.##", -0.5, "    -0.50"},
    {"a negative that rounds to 0 has no sign", "######.##", -0.001, "     0.00"},
    // Values of 0.
    {"zero total", "##,###,###.##", 0, "         0.00"},
    {"zero without grouping", "########.##", 0, "       0.00"},
    // The literal "$" in column 1 and the floating "$$".
    {"gross total of 0", "$###,###,###.##", 0, "$          0.00"},
    {"gross total negative", "$###,###,###.##", -1234.5, "$     -1,234.50"},
    {"packing-list money", "$###,###.##", 99.99, "$     99.99"},
    {"tax collected", "$$##,###.##", 12.5, "     $12.50"},
    {"tax collected of 0", "$$##,###.##", 0, "      $0.00"},
    {"floating dollar fills every position", "$$##,###.##", 123456.78, "$123,456.78"},
    {"floating dollar after the sign", "$$##,###.##", -12.5, "    -$12.50"},
    {"customer total", "$$##,###,###.##", 1234567.5, "  $1,234,567.50"},
    // Rounding: halves away from zero, as the amount reads in decimal.
    {"0.125 rounds up", "######.##", 0.125, "     0.13"},
    {"2.675 rounds up", "######.##", 2.675, "     2.68"},
    {"1.005 rounds up", "######.##", 1.005, "     1.01"},
    {"below the half rounds down", "######.##", 2.674999, "     2.67"},
    {"cents computed from a count", "#######.##", 123456 / 100.0, "   1234.56"},
    {"whole picture half up", "###", 2.5, "  3"},
    {"whole picture half away from zero", "###", -2.5, " -3"},
    {"whole picture zero", "###", 0, "  0"},
    // ".####": no leading zero below 1.
    {"tax rate", ".####", 0.065, ".0650"},
    {"tax rate of 0", ".####", 0, ".0000"},
    {"tax rate half up", ".####", 0.00005, ".0001"},
    // Too large for the picture: "%" and the number in its shortest form.
    {"total too large", "##,###,###.##", 12345678901, "%12,345,678,901.00"},
    {"negative too large", "##,###,###.##", -99999999.99, "%-99,999,999.99"},
    {"rounding makes it too large", "##,###,###.##", 99999999.995, "%100,000,000.00"},
    {"line total too large", "######.##", 1234567, "%1234567.00"},
    {"floating dollar too large", "$$##,###.##", 1234567, "%$1,234,567.00"},
    {"literal dollar stays in column 1", "$###,###.##", 1234567, "$%1,234,567.00"},
    {"tax rate of 1 and more", ".####", 1.5, "%1.5000"},
    {"negative tax rate", ".####", -0.065, "%-.0650"},
    {"huge value", "######.##", 1e20, "%100000000000000000000.00"},
    {"infinity", "######.##", std::numeric_limits<double>::infinity(), "%INF"},
};

TEST(FormatNumber, Pictures) {
  for (const PictureCase& c : kPictureCases) {
    EXPECT_EQ(common::FormatNumber(c.picture, c.value), c.shown) << c.name;
  }
}

}  // namespace

/*
 * Both the update run and the comparison use the same readable form, so a file written by one run
 * matches a later run that prints the same bytes.
 */
#include "tests/support/expected_printout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

std::string Readable(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // A CR without an LF after it shows as {0D} and a lone LF as {0A}, so neither passes for a
    // line end.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (c < 32 || c >= 127) {
      char code[8];
      std::snprintf(code, sizeof code, "{%02X}", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void ExpectPrintout(std::string_view printed, std::string_view directory, std::string_view name) {
  const std::string path = std::string(directory) + "/" + std::string(name);
  const std::string shown = Readable(printed);
  if (std::getenv("MIRO_UPDATE_EXPECTED") != nullptr) {
    std::ofstream(path, std::ios::binary) << shown;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // This ends only this function; the calling test goes on.
  ASSERT_TRUE(in) << "no expected printout " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(shown, expected.str()) << name;
}

}  // namespace testing_support

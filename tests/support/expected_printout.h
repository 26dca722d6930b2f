// Whole printouts compared with the expected files of a test folder.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Printer bytes as the expected files hold them: CR LF as a line end, every other byte below 32
// and every byte from 127 as "{hh}" in hex ("{0F}" condensed, "{0C}" a form feed).
std::string Readable(std::string_view bytes);

// The printout compared with directory/name, whole. With MIRO_UPDATE_EXPECTED set in the
// environment the file is written instead (to be read through before it is committed).
void ExpectPrintout(std::string_view printed, std::string_view directory, std::string_view name);

}  // namespace testing_support

// Handing a finished PDF to the CUPS print command `lp`, started directly (never through a shell)
// with the PDF on its standard input.
#pragma once

#include <optional>
#include <string>

namespace kvprint {

// The printer asked for: the -d option's, else LPDEST's, else PRINTER's; nothing for lp's default.
std::optional<std::string> ChosenPrinter(const std::optional<std::string>& option);

// Runs lp [-d printer] -t title with pdfFd as its input and waits for it; false with the reason
// when lp is missing, cannot be started, or fails.
bool PrintWithLp(int pdfFd, const std::optional<std::string>& printer, const std::string& title, std::string& error);

}  // namespace kvprint

// Which paper a job is printed on, asked in this order:
//   1. the --paper option;
//   2. the PAPERSIZE variable;
//   3. for --lp, the default media of the CUPS destination (its "media" option, else what the
//      queue says its default media is), asked through libcups; a queue that cannot be asked gives
//      a note on standard error and the next source;
//   4. the system's paper setting (/etc/papersize, or the file PAPERCONF names), read with libpaper
//      where the build has it, as Debian's own tools read it;
//   5. Letter.
// A name given in 1 or 2 that is not a known paper is refused, with the known names.
#pragma once

#include <optional>
#include <string>

#include "tools/kvprint/page_model.h"

namespace kvprint {

struct PaperRequest {
  std::optional<std::string> option;   // --paper
  bool lp = false;                     // the job goes to CUPS
  std::optional<std::string> printer;  // the destination of --lp (none: CUPS' default)
};

// The paper; false with the reason when a name is not known. notes: what the user should know
// (each line ends in a line feed), such as a queue that could not be asked.
bool ChoosePaper(const PaperRequest& request, Paper& paper, std::string& notes, std::string& error);

// The system's paper name (step 4); empty when the system names none.
std::string SystemPaperName();

}  // namespace kvprint

// The screen that renames the twelve sales categories.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {

namespace setting = common::setting;

// Names are edited straight in Settings, one row each at n + 7, so category 1 is on row 8 and 12
// on row 19.
void SalesCategoryNames() {
  constexpr size_t kWidth = 11;
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 24, 4, 56, 63, 15);
  common::PrintAt(" RENAME ALL SALES CATEGORIES ", 3, 25, 15);
  common::DrawBox(6, 11, 21, 69, 63, 15);
  for (int n = 1; n <= 12; ++n) {
    common::PrintAt("Enter New Name For Sales Category #" + std::to_string(n) + ":  -----------", n + 7, 15, 7);
  }
  for (int n = 1; n <= 12; ++n) {
    std::string& name = Settings[setting::SalesCategoryName(n)];
    // The cut to 11 characters is stored, so it stays even when the user leaves without typing.
    name = name.substr(0, kWidth);
    common::PrintAt(common::RightTrim(name), n + 7, 54, 15);
  }

  const bool completed = EditFieldsInTurn(12, [](int n) {
    std::string& name = Settings[setting::SalesCategoryName(n)];
    TextField(name, static_cast<int>(kWidth), n + 7, 54, common::kAnyText, 14);
    name = common::RightTrim(name);
  });
  // F1 or F10 leaves here: names already edited stay changed, and those visited stay trimmed,
  // without the padding below.
  if (!completed) return;
  // A completed screen leaves every name at the width the invoice screens give it.
  for (int k = 1; k <= 12; ++k) {
    std::string& name = Settings[setting::SalesCategoryName(k)];
    // A trimmed "Parts" gets six blanks to reach 11 characters again.
    name = common::PadRight(name, kWidth);
  }
}

}  // namespace reconfigure

// The screen image file SCREENS.OVL as the build packed it from reports/control/screens/, so that
// kvdata can put it into a data directory without looking for files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace screens {

// The 10,957 bytes of SCREENS.OVL.
std::span<const uint8_t> ScreenFileBytes();

// Writes SCREENS.OVL (or the name given) into the current directory of the running program, through
// the common file services. 0 or the DOS error (-1 for a short write).
int WriteScreenFile(std::string_view name = "SCREENS.OVL");

}  // namespace screens

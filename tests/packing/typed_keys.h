// Key scripts for whole-program runs. The field editor empties the keyboard buffer when a field
// ends, so a script gives every named key a tick of pause after it: the emptying stops there and
// the keys after it wait for the next field, as keys typed by a user after looking at the screen.
#pragma once

#include <string>
#include <string_view>

namespace packing_tests {

inline std::string Typed(std::string_view script) {
  std::string out;
  size_t at = 0;
  while (at < script.size()) {
    if (script[at] != '{') {
      out += script[at++];
      continue;
    }
    size_t close = script.find('}', at);
    std::string_view name = script.substr(at + 1, close - at - 1);
    out += script.substr(at, close - at + 1);
    if (name != "Snap" && !name.starts_with("Wait")) out += "{Wait 1}";
    at = close + 1;
  }
  return out;
}

}  // namespace packing_tests

/*
 * Tells program names from other file names by their last four characters, in either case, and
 * turns an accepted one into its lower-case base name; a name that is refused gives an empty
 * string.
 */
#include "platform/host_platform.h"

namespace platform {

bool IsProgramName(std::string_view name) {
  if (name.size() < 5 || name.find(':') != std::string_view::npos) return false;
  std::string ext;
  for (char c : name.substr(name.size() - 4)) ext += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext == ".EXE" || ext == ".COM";
}

std::string ProgramFileName(std::string_view name) {
  if (!IsProgramName(name)) return {};
  std::string_view base = name.substr(0, name.size() - 4);
  // A DOS base name has at most eight characters: "cnf-kv36" just fits.
  if (base.empty() || base.size() > 8) return {};
  std::string file;
  for (char c : base) {
    if (c >= 'A' && c <= 'Z') {
      file += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      file += c;
    } else {
      return {};
    }
  }
  return file;
}

}  // namespace platform

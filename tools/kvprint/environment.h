// kvprint's reading of its environment variables.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kvprint {

// The variable's value; nothing when it is not set or empty.
inline std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace kvprint

/*
 * Recognises overlay names and looks up a program's own files on the host. ProgramFileDirectories
 * gives the search order, and FindProgramFile tries each directory in turn through
 * FindInDirectory, so a match in an earlier directory hides later ones. IsOverlayName only judges
 * the text of a name and does not touch the disk.
 */
#include "platform/program_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// lstat does not follow links, so a symbolic link is refused even when it points to a readable
// file.
bool IsReadableRegular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// The file of that name in directory without regard to case: the name as given first, else the
// first entry that differs only in case.
std::string FindInDirectory(const std::string& directory, std::string_view name) {
  std::string exact = directory + "/" + std::string(name);
  if (IsReadableRegular(exact)) return exact;
  std::string found;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      // A matching entry that is a directory, a link or unreadable is passed over and the scan
      // goes on.
      if (EqualNoCase(entry->d_name, name) && IsReadableRegular(directory + "/" + entry->d_name)) {
        found = directory + "/" + entry->d_name;
        break;
      }
    }
    ::closedir(dir);
  }
  return found;
}

}  // namespace

std::vector<std::string> ProgramFileDirectories(std::string_view programDirectory) {
  if (programDirectory.empty()) return {};
  std::filesystem::path programs(programDirectory);
  // Worked out on the text alone: "/opt/suite/bin" gives "/opt/suite/share/miro-plus", whether or
  // not that directory exists.
  std::filesystem::path shared = (programs / ".." / "share" / "miro-plus").lexically_normal();
  return {programs.string(), shared.string()};
}

bool IsOverlayName(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') {
    if (Upper(name[0]) != 'C') return false;
    name.remove_prefix(2);
  }
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  size_t dot = name.find('.');
  // One to eight characters must stand before the first dot: in "SCREENS.OVL" the dot is at 7.
  if (dot == 0 || dot == std::string_view::npos || dot > 8) return false;
  if (name.find_first_of("/\\:*?.", dot + 1) != std::string_view::npos) return false;
  // Without the cast, bytes above 127 would be negative where char is signed and would count as
  // blanks.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) return false;
  return EqualNoCase(name.substr(dot), ".OVL");
}

std::string FindProgramFile(const std::vector<std::string>& directories, std::string_view name) {
  // Any drive letter is dropped here, while IsOverlayName accepts only C.
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  for (const std::string& directory : directories) {
    std::string path = FindInDirectory(directory, name);
    if (!path.empty()) return path;
  }
  return {};
}

}  // namespace platform

// Starting the suite's programs by their DOS names.
//
// "KV.EXE" is the executable `kv` in the directory of the running program, found by absolute path:
// never a file of the data directory (which others may be able to write), never through a shell
// or the PATH. The next program takes over the process (execv), with the keyboard's insert state in
// MIRO_INSERT ("1" or "0"), which it reads when it starts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name of the variable that carries the insert state from program to program.
constexpr const char* kInsertVariable = "MIRO_INSERT";
// The variable that carries the start wish (Platform::startWish) to the next program:
// "CUSTOMER" or "INVOICE"; not set when there is none.
constexpr const char* kStartWishVariable = "MIRO_KV_START";

// The directory of the running program's executable (from /proc/self/exe); empty when unknown.
std::string RunningProgramDirectory();

// The host path of the executable a program name stands for in directory: directory + "/" + the
// lower-case base name ("KV.EXE" -> ".../kv"). Empty when the name is no program name (a drive,
// "/", "..", another extension) or no executable regular file is there.
std::string ProgramPath(std::string_view directory, std::string_view name);

// The insert state handed over by the program that started this one (false when none).
bool InheritedInsertState();

// The start wish handed over by the program that started this one: "CUSTOMER" or "INVOICE";
// empty when none, or for any other value.
std::string InheritedStartWish();

// Replaces this process by the program at path, named argv0, handing on the insert state and the
// start wish (an empty wish leaves the variable unset). Returns only when that failed, with the
// errno value.
int ExecProgram(const std::string& path, const std::string& argv0, bool insertState,
                std::string_view startWish = {});

}  // namespace platform

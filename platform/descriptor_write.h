// Writing a whole buffer to an open host descriptor (a pipe to a print command, a PDF file,
// standard output): the one write loop of the programs' and tools' own output streams.
#pragma once

#include <string_view>

namespace platform {

// Writes every byte, going on after a signal interrupts the write. Gives false with errno set
// when the descriptor refuses a write; a write that takes nothing at all counts as EIO, so a
// stream that stops taking bytes ends the loop instead of spinning.
bool WriteToDescriptor(int fd, std::string_view bytes);

}  // namespace platform

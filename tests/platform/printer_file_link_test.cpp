// LPT1.PRN lies in the data directory, which others may be able to write: a link or a pipe planted
// under its name is a printer that is not ready, and never receives a byte of a print job.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/printer_sink.h"
#include "tests/support/in_directory.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::InDirectory;
using testing_support::TempDir;

TEST(PrinterFile, ALinkOrAPipeInPlaceOfLpt1PrnIsNotReadyAndGetsNothing) {
  enum class Planted { kLinkToFile, kDanglingLink, kPipe };
  for (Planted planted : {Planted::kLinkToFile, Planted::kDanglingLink, Planted::kPipe}) {
    TempDir data, elsewhere;
    elsewhere.Write("target", "someone's file\n");
    const std::string target = elsewhere.File(planted == Planted::kDanglingLink ? "new-file" : "target");
    InDirectory in(data.path());
    if (planted == Planted::kPipe) {
      ASSERT_EQ(::mkfifo("LPT1.PRN", 0666), 0);
    } else {
      std::filesystem::create_symlink(target, "LPT1.PRN");
    }
    PrinterSink sink("");
    EXPECT_FALSE(sink.Ready()) << static_cast<int>(planted);
    EXPECT_FALSE(sink.Write("INVOICE LIST\r\n\f")) << static_cast<int>(planted);
    sink.EndJob();
    EXPECT_EQ(elsewhere.Read("target"), "someone's file\n") << static_cast<int>(planted);
    EXPECT_FALSE(elsewhere.Exists("new-file")) << static_cast<int>(planted);
  }
}

}  // namespace
}  // namespace platform

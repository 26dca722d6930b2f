// A data directory for the reports program in a test session: the screen image file, the two
// record files with their header records, and the hand-off file.
#pragma once

#include <string>

#include "tests/support/session.h"

namespace control_test {

// CUSTOMER.REC and INVOICE.REC holding only their header records, and SCREENS.OVL.
void WriteDataDirectory(testing_support::Session& session);
void WriteDataDirectory(const testing_support::TempDir& dir);
// RUNWHAT.DAT with the command word, clock format and date format.
void WriteHandOff(testing_support::Session& session, const std::string& command, const std::string& dateFormat = "MM/DD/YY");
// The bytes of SCREENS.OVL as the build packed them.
std::string ScreenFileBytes();

// The reports program's start-up as the dispatch makes it before it runs a routine: the program's
// values reset, the settings, the screen images and the data files, and the field editing options.
// To be called inside a session's run.
void StartUp();

}  // namespace control_test

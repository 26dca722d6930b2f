#include "tests/reports/control_fixture.h"

#include "tools/screens/screen_file.h"

namespace control_test {
namespace {

// A record of length bytes, blank texts and zero numbers, with "HEADER|RECORD" in its name field.
std::string HeaderRecord(size_t length, size_t nameOffset, size_t nameWidth) {
  std::string record(length, '\0');
  std::string name = "HEADER|RECORD";
  name.resize(nameWidth, ' ');
  record.replace(nameOffset, nameWidth, name);
  return record;
}

}  // namespace

std::string ScreenFileBytes() {
  auto bytes = screens::ScreenFileBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteDataDirectory(testing_support::Session& session) {
  session.dir.Write("SCREENS.OVL", ScreenFileBytes());
  session.dir.Write("CUSTOMER.REC", HeaderRecord(268, 12, 30));
  session.dir.Write("INVOICE.REC", HeaderRecord(804, 10, 30));
}

void WriteHandOff(testing_support::Session& session, const std::string& command, const std::string& dateFormat) {
  session.dir.Write("RUNWHAT.DAT", command + "\r\n12\r\n" + dateFormat + "\r\n");
}

}  // namespace control_test

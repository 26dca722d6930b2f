#include "tests/reports/control_fixture.h"

#include "reports/store/data_setup.h"
#include "tools/screens/screen_file.h"

namespace control_test {
namespace {

template <typename Bytes>
std::string AsText(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::string ScreenFileBytes() {
  auto bytes = screens::ScreenFileBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteDataDirectory(testing_support::Session& session) {
  session.dir.Write("SCREENS.OVL", ScreenFileBytes());
  session.dir.Write("CUSTOMER.REC", AsText(store::EncodeCustomerRecord(store::HeaderCustomerRecord())));
  session.dir.Write("INVOICE.REC", AsText(store::EncodeInvoiceRecord(store::HeaderInvoiceRecord())));
}

void WriteHandOff(testing_support::Session& session, const std::string& command, const std::string& dateFormat) {
  session.dir.Write("RUNWHAT.DAT", command + "\r\n12\r\n" + dateFormat + "\r\n");
}

}  // namespace control_test

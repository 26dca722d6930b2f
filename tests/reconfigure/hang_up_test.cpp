// The reconfigure program asked to end from outside (its terminal closed) at any key wait: it
// leaves as its way out does, without starting a program: KV.CNF saved when the screens changed it
// (the same bytes as F10 would save, put in place and the directory forced to disk), a field half
// typed not saved, and a restore stopped between its copies not begun.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/reconfigure/backup_fixture.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::DefaultSettings;
using reconfigure_test::kClear;
using reconfigure_test::RunReconfigure;
using reconfigure_test::SettingsFileBytes;

// A test platform that lists the renames and directory flushes in the order they were made.
class RecordingPlatform : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  std::vector<std::string> events;
  int FileRename(std::string_view from, std::string_view to) override {
    events.push_back("rename " + std::string(to));
    return TestPlatform::FileRename(from, to);
  }
  int DirectoryFlush(char drive) override {
    events.emplace_back("flush");
    return TestPlatform::DirectoryFlush(drive);
  }
};
using RecordingSession = testing_support::BasicSession<RecordingPlatform>;

// KV.CNF as another writer may leave it (LF line ends, a value with a trailing blank), so that a
// save shows in its bytes.
std::string KvCnfOfAnotherWriter() {
  std::string bytes = SettingsFileBytes(DefaultSettings());
  std::string lf;
  for (char c : bytes) {
    if (c != '\r') lf += c;
  }
  return lf;
}

TEST(HangUp, KvCnfIsSavedAsF10SavesItOnlyWhenTheScreensChangedIt) {
  struct Case {
    const char* name;
    std::string keys;       // up to the key wait at which the terminal closes
    const char* f10Ending;  // what makes the same run leave by F10; nullptr: the file stays as it was
  };
  const Case kCases[] = {
      {"nothing changed", "", nullptr},
      {"a setting changed, then the next field", "8{Enter}{Enter}" + kClear + "20000{Enter}", "{F10}"},
      {"a field half typed", "8{Enter}{Enter}" + kClear + "20000", nullptr},
      {"reset to the defaults, at its notice", "15{Enter}Y", "Y{F10}"},
      {"back at the menu after a change", "9{Enter}" + kClear + "PARTS{F1}", "{F10}"},
  };
  for (const Case& c : kCases) {
    std::string expected = KvCnfOfAnotherWriter();
    if (c.f10Ending != nullptr) {
      RecordingSession twin;
      twin.dir.Write("KV.CNF", KvCnfOfAnotherWriter());
      RunReconfigure(twin, c.keys + c.f10Ending);
      ASSERT_EQ(twin.host.startedProgram, "KV.EXE") << c.name;
      expected = twin.dir.Read("KV.CNF");
      ASSERT_NE(expected, KvCnfOfAnotherWriter()) << c.name;
    }

    RecordingSession session;
    session.dir.Write("KV.CNF", KvCnfOfAnotherWriter());
    RunReconfigure(session, c.keys + "{HangUp}");
    const auto& host = session.host;
    EXPECT_FALSE(host.scriptRanOut) << c.name;
    EXPECT_EQ(host.endStatus, 128 + 1) << c.name;
    EXPECT_EQ(host.startedProgram, "") << c.name << ": no program is started";
    EXPECT_EQ(session.dir.Read("KV.CNF"), expected) << c.name;
    if (c.f10Ending != nullptr) {
      ASSERT_GE(host.events.size(), 2u) << c.name;
      EXPECT_EQ(std::vector<std::string>(host.events.end() - 2, host.events.end()),
                (std::vector<std::string>{"rename KV.CNF", "flush"}))
          << c.name << ": the new file is put in place and the directory forced to disk";
    } else {
      EXPECT_EQ(host.events, std::vector<std::string>{}) << c.name << ": nothing is written";
    }
    EXPECT_EQ(reconfigure_test::FileNames(session.dir.path()), std::vector<std::string>{"KV.CNF"})
        << c.name << ": no KV.$$$, no RUNWHAT.DAT";
  }
}

TEST(HangUp, ARestoreStoppedBetweenItsCopiesIsNotBegun) {
  // Both .BAK copies stand; the terminal closes at the pause before the second copy, when the
  // first stands beside its record file.
  reconfigure_test::BackupSession session;
  session.WriteDataFiles(1);
  for (const char* name : {"CUSTOMER", "INVOICE"}) {
    std::filesystem::copy_file(session.dir.File(std::string(name) + ".REC"), session.dir.File(std::string(name) + ".BAK"));
  }
  session.WriteDataFiles(2);
  session.dir.Write("KV.CNF", SettingsFileBytes(DefaultSettings()));
  const std::string customers = reconfigure_test::GroupBytes(session.dir, reconfigure_test::kCustomerGroup);
  const std::string invoices = reconfigure_test::GroupBytes(session.dir, reconfigure_test::kInvoiceGroup);
  const std::vector<std::string> before = reconfigure_test::FileNames(session.dir.path());
  bool stopped = false;
  session.host.hangUpAtPause = [&] { return stopped = session.dir.Exists("CUSTOMER.NEW"); };

  session.Run("12{Enter}AY");
  ASSERT_TRUE(stopped);
  EXPECT_EQ(session.host.endStatus, 128 + 1);
  EXPECT_EQ(reconfigure_test::GroupBytes(session.dir, reconfigure_test::kCustomerGroup), customers);
  EXPECT_EQ(reconfigure_test::GroupBytes(session.dir, reconfigure_test::kInvoiceGroup), invoices);
  EXPECT_EQ(reconfigure_test::FileNames(session.dir.path()), before) << "no new copy, list or journal is left";
  EXPECT_EQ(session.Problems(), std::vector<std::string>{});
}

}  // namespace

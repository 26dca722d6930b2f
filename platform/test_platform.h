// The in-memory platform: scripted keys, a fixed clock that moves only when the program waits, a
// recorded speaker and printer, and files in a temporary directory of the host.
//
// Key scripts are text: ordinary characters stand for themselves; names in braces are keys or
// steps: "{F1}", "{Enter}", "{Esc}", "{Up}", "{PgDn}", "{Alt+I}", "{Ctrl+Q}", "{ShiftTab}",
// "{#205}" (the code page 437 byte 205), "{LBrace}" (a literal "{"), "{Snap}" (record the screen
// text when the program next waits for a key), "{Wait 9}" (nine ticks pass with no key),
// "{HangUp}" (the terminal closes: the next key wait or poll throws HangUp, as SIGHUP does).
// When the script runs out and the program waits for a key, the run ends cleanly.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host_platform.h"

namespace platform {

struct TestOptions {
  std::string directory;  // the current drive's directory (must exist)
  std::string driveA;     // A: (empty: none)
  std::string driveB;     // B: (empty: none)
  DateTime now{1996, 3, 15, 9, 5, 0, 0};
  // Reads through mappings of the files as the host platform makes them (FileReadMapped and
  // FileReadFields); off: no file is mapped and every read is a seek and a FileRead, which a test
  // platform that fails or counts those calls sees.
  bool mappedFiles = false;
  // Programs that can be started, by their file names.
  std::set<std::string> programs{"kv", "kvreport", "cnf-kv36", "cratedoc", "stockbin", "currency"};
};

class TestPlatform : public HostPlatform {
 public:
  explicit TestPlatform(TestOptions options);

  // ---- Script ----
  // Appends keys and steps to the script (see above). Throws std::invalid_argument on a bad name.
  void Type(std::string_view script);
  void Press(KeyPress key);
  bool ScriptEmpty() const { return script_.empty(); }
  // True when the run ended because the program waited for a key after the script ran out.
  bool scriptRanOut = false;

  // ---- What the program did ----
  // Screen row (1-25) as UTF-8 text of its 80 glyphs, and all 25 rows joined with newlines.
  std::string Line(int row) const;
  std::string ScreenText() const;
  // Code page 437 characters of a row from col on (len cells; 0 = to the end of the row).
  std::string Chars(int row, int col, int len = 0) const;
  uint8_t Attr(int row, int col) const;
  uint8_t CharAt(int row, int col) const;
  // Screen texts recorded at each "{Snap}".
  std::vector<std::string> snapshots;
  // Every sound, note by note.
  std::vector<std::vector<Note>> sounds;
  // Every byte sent to the printer, and the print jobs as the program ended them.
  std::string printed;
  std::vector<std::string> printJobs;
  bool printerReady = true;
  // A printer that says it is ready but stops taking output (a printer file on a full disk, a
  // spooler that has gone): the printer write printerRefusesAt (counted from 1, as printerWrites
  // counts), and with printerRefusesLater every one after it, takes nothing and gives false.
  // 0: every write is taken while printerReady.
  int printerRefusesAt = 0;
  bool printerRefusesLater = false;
  int printerWrites = 0;
  // The titles and documents the program named, in order (see PrinterJobTitle).
  std::vector<std::string> printMarks;
  // The program that this one asked to start ("KV.EXE"), empty when none.
  std::string startedProgram;
  // The status given to EndProgram.
  int endStatus = 0;
  // How often the page was shown (each key wait and pause shows it).
  int presents = 0;

  // ---- Platform ----
  std::optional<KeyPress> PollKey() override;
  std::optional<KeyPress> WaitKey(int maxTicks) override;
  uint32_t Ticks() override { return ticks_; }
  void WaitTicks(uint32_t count) override;
  DateTime Now() override;
  // The fixed clock starts again from when (as if the program had set the computer's clock).
  int SetDateTime(const DateTime& when) override;
  void Sound(std::span<const Note> notes) override;
  bool PrinterReady(int port) override;
  bool PrinterWrite(std::string_view bytes) override;
  void PrinterEndJob() override;
  // Kept in order as "title:TEXT" and "document:NAME@OFFSET" (OFFSET: bytes into `printed`).
  void PrinterJobTitle(std::string_view title) override;
  void PrinterDocument(std::string_view name) override;
  [[noreturn]] void StartProgram(std::string_view name) override;
  [[noreturn]] void EndProgram(int status) override;
  // Positioned transfers are a seek and a FileRead or FileWrite here, so that a test platform that
  // fails or counts those calls sees every transfer.
  int FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    return Platform::FileReadAt(handle, position, buffer, done);
  }
  int FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) override {
    return Platform::FileWriteAt(handle, position, buffer, done);
  }

  int FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    if (options_.mappedFiles) return HostPlatform::FileReadMapped(handle, position, buffer, done);
    return Platform::FileReadMapped(handle, position, buffer, done);
  }
  int FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                     uint32_t width, std::span<uint8_t> out, uint32_t& done) override {
    if (options_.mappedFiles) {
      return HostPlatform::FileReadFields(handle, position, recordLength, count, offset, width, out, done);
    }
    return Platform::FileReadFields(handle, position, recordLength, count, offset, width, out, done);
  }

  TestOptions& options() { return options_; }

 protected:
  bool ProgramAvailable(std::string_view name) override;

 private:
  struct Snap {};
  struct Pause {
    uint32_t ticks;
  };
  struct HangUpStep {};
  using Step = std::variant<KeyPress, Snap, Pause, HangUpStep>;
  void TakeSnapshot();

  TestOptions options_;
  std::deque<Step> script_;
  uint32_t ticks_ = 0;
  uint32_t clockSetAt_ = 0;  // ticks when options_.now was last set
  std::string job_;
};

}  // namespace platform

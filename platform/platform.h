// The one door between the suite's programs and the machine they run on.
//
// The programs were written for a PC: text-mode video memory, the BIOS keyboard, the timer tick, the
// speaker, the LPT1 port, DOS files and DOS program execution. Everything they need of those is here,
// as one narrow interface. `TerminalPlatform` puts it on a Linux terminal and the host's files;
// `TestPlatform` keeps it in memory (scripted keys, a fixed clock, a recorded printer) over a
// temporary directory. Code above this layer cannot tell the two apart.
//
// Program-visible rules:
//  - The video page (80 x 25 cells of character and attribute, 4,000 bytes) is the truth; writing it
//    shows nothing by itself. The implementation shows the page when the program waits for a key
//    (`WaitKey`), pauses (`WaitTicks`) or polls the keyboard, and before it ends or starts another
//    program (`EndProgram`, `StartProgram`), so a last notice is seen. A pause of no ticks or a
//    poll just after a key may hold the page back for a moment, so that short work after a key
//    reaches the screen as one change; a notice before long work is still seen while it works.
//  - Keys are BIOS pairs: the character code and the scan code. Extended keys have character code 0.
//  - Files are named by DOS names ("CUSTOMER.REC", "A:INVOICE.REC"); results are DOS error numbers.
//    Only regular files are opened: a directory, a pipe, a device or a link in a file's place is
//    refused at once (5 access denied), never waited on or written through.
//  - Starting another program or ending this one never returns: it throws `ProgramEnd`, which the
//    program runner catches (see program_run.h).
//  - A program asked to end from outside (the terminal closed: SIGHUP; SIGTERM, SIGINT) is told so
//    at its next key wait, pause or poll, which throws `HangUp`: the program runner
//    (common::RunProgram) then leaves the program as its own leaving does, without asking the
//    user anything, and ends it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_errors.h"

namespace platform {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kPageBytes = kRows * kColumns * 2;  // 4,000
constexpr double kTicksPerSecond = 18.2;
// What FileReadMapped gives where the host maps no files (DOS error 1, invalid function).
constexpr int kNoMapping = 1;

// The BIOS values that the screen services read: a colour adapter, 80 columns, page 0.
constexpr int kBiosColumns = 80;
constexpr int kBiosPageSize = 4096;
constexpr int kBiosPageOffset = 0;
constexpr bool kColourAdapter = true;

// Text-mode video page 0: character byte then attribute byte for each cell, row after row.
using VideoPage = std::array<uint8_t, kPageBytes>;

// The hardware cursor. Rows and columns count from 1. Shape lines 0-7 as on a colour adapter.
struct Cursor {
  int row = 1;
  int col = 1;
  int startLine = 6;
  int endLine = 7;
  bool visible = true;
};

// One key as the BIOS keyboard service reports it.
struct KeyPress {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

struct DateTime {
  int year = 1996;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// A speaker note: frequency in hertz, duration in timer ticks.
struct Note {
  int hertz = 0;
  int ticks = 0;
  friend bool operator==(const Note&, const Note&) = default;
};

// A file's date and time stamp as DOS keeps it (seconds in steps of two).
struct FileStamp {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One entry of a directory search.
struct DirEntry {
  std::string name;  // the DOS name as stored, e.g. "MAY.CTN"
  uint32_t size = 0;
  FileStamp stamp;
};

// File access for `FileOpen`: the low two bits of the DOS access code.
enum class Access { kRead = 0, kWrite = 1, kReadWrite = 2 };

// Thrown by `StartProgram` and `EndProgram` (and by the test platform when its key script runs out).
// Carries the exit status; the program runner turns it into the return value of main.
struct ProgramEnd {
  int status = 0;
};

// Thrown by a key wait, pause or poll once the program has been asked to end from outside.
// Carries the exit status (128 + the signal's number).
struct HangUp {
  int status = 0;
};

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // ---- Video ------------------------------------------------------------------------------------
  VideoPage& Video() { return video_; }
  const VideoPage& Video() const { return video_; }
  Cursor& CursorState() { return cursor_; }
  // The border colour of the colour adapter; kept, never shown by a terminal.
  int border = 0;

  // ---- Keyboard ---------------------------------------------------------------------------------
  // Takes a waiting key without waiting; nothing when none is waiting.
  virtual std::optional<KeyPress> PollKey() = 0;
  // Shows the page, then waits for a key for at most maxTicks timer ticks (negative: no limit).
  virtual std::optional<KeyPress> WaitKey(int maxTicks) = 0;
  // The BIOS insert state, toggled by the Ins key; it carries over to the next program.
  bool insertState = false;
  // Where the main program is to open when it starts: "CUSTOMER" (its customer file), "INVOICE"
  // (its invoice file), or empty (its main menu). The program that starts it sets the wish; like
  // the insert state it travels with the start, never through a file.
  std::string startWish;

  // ---- Timer and calendar -----------------------------------------------------------------------
  // Timer ticks since the program started, 18.2 a second.
  virtual uint32_t Ticks() = 0;
  // Shows the page and pauses until count ticks have passed.
  virtual void WaitTicks(uint32_t count) = 0;
  // The system date and time.
  virtual DateTime Now() = 0;
  // Sets the system date and time (what the DATE and TIME commands did): 0, or 13 when the date or
  // time does not exist. On a host whose clock a program may not set, the suite keeps its own.
  virtual int SetDateTime(const DateTime& when) = 0;

  // ---- Speaker ----------------------------------------------------------------------------------
  virtual void Sound(std::span<const Note> notes) = 0;

  // ---- Printer LPT1 -----------------------------------------------------------------------------
  // True when the printer can take output (port 1-3; only LPT1 exists).
  virtual bool PrinterReady(int port) = 0;
  // Sends bytes to the printer; false when they could not be delivered.
  virtual bool PrinterWrite(std::string_view bytes) = 0;
  // Says that a report has ended: the print job is handed on as a whole.
  virtual void PrinterEndJob() = 0;
  // Names the print job that the next bytes begin or continue ("Statements 2027-01-04",
  // "Invoice 10431"): the title a spooler or a PDF file is given. The printer stream itself does not
  // change. Here: nothing.
  virtual void PrinterJobTitle(std::string_view /*title*/) {}
  // Says that a document of its own begins within the job (one customer's statement, one invoice),
  // named for a file of its own ("statement-00107-CLEARWATER"). Only a PDF of each document sees it;
  // the printer stream does not change. Here: nothing.
  virtual void PrinterDocument(std::string_view /*name*/) {}

  // ---- DOS files --------------------------------------------------------------------------------
  // Every call returns 0 or a DOS error number (dos_errors.h). Positions count from 0 here.
  virtual int FileOpen(std::string_view name, Access access, int& handle) = 0;
  virtual int FileCreate(std::string_view name, int& handle) = 0;
  // Creates a file that is not there yet, open for reading and writing and readable by this user
  // only while it is written: 80 when the name is taken (a file, a link, anything), never opening
  // what is there. A rename over a file then gives it that file's rights, `GiveNewFileRights` those
  // of a new file.
  virtual int FileCreateNew(std::string_view name, int& handle) = 0;
  // done receives the bytes moved; a short transfer is not an error here.
  virtual int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) = 0;
  virtual int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) = 0;
  virtual int FileSeek(int handle, uint32_t position) = 0;
  // A read or write at a position, in one call where the host allows; the file's position
  // afterwards is unspecified (seek before the next plain transfer). Here: a seek and a transfer.
  virtual int FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  virtual int FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done);
  // A read through a read-only mapping of the file into memory, where the host has one: the bytes
  // come straight from the host's file cache, with no system call and no copy by the host for each
  // read, and every write to the file shows in it at once. A read past the end of the file (also of
  // a file cut shorter meanwhile) comes short, as FileReadAt's does, and never faults. 0, a DOS
  // error, or kNoMapping where files are not mapped (read with FileReadAt then).
  virtual int FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  // For a scan that needs a few fields of every record of a large file: reads the width bytes at
  // offset of each of count records of recordLength bytes, the first at position, into out (count
  // x width bytes, record after record). Where the host can, through a window of the file mapped for
  // this call only, so that the host copies no whole records and the memory taken is never more
  // than the window. done: the records the file holds in full (fewer at its end). 0 or a DOS error;
  // kNoMapping when offset and width do not lie within a record. Here: FileReadAt of the records.
  virtual int FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                             uint32_t width, std::span<uint8_t> out, uint32_t& done);
  // A file for a program's working data (sorted runs of keys, say), never a data file: made new,
  // readable by this user only, in the host's temporary space, with no name left from the moment it
  // is made, so that it is gone when it is closed or the program ends, however it ends. 0 or a DOS
  // error.
  virtual int ScratchFileCreate(int& handle) = 0;
  virtual int FileTell(int handle, uint32_t& position) = 0;
  virtual int FileLength(int handle, uint32_t& length) = 0;
  virtual int FileFlush(int handle) = 0;
  // Cuts the file off at the current position (DOS did it for a write of no bytes).
  virtual int FileTruncate(int handle) = 0;
  virtual int FileClose(int handle) = 0;
  virtual int FileDelete(std::string_view name) = 0;
  // Forces a drive's directory ('A'..'Z', 0 = current) to disk, so that the files created, renamed
  // and deleted in it so far stay so after a power cut: 0 or a DOS error.
  virtual int DirectoryFlush(char drive) = 0;
  // Replaces `to` by `from` in one step (both in the same directory). A file that is replaced must
  // be one this program may write (else 5, and nothing changes); the file that takes its place gets
  // its rights (and its owner, where the host allows).
  virtual int FileRename(std::string_view from, std::string_view to) = 0;
  // Gives the file name the rights a new file gets (what the user's file-creation mask allows, and
  // no more than the data's CUSTOMER.REC on that drive has), less any that the file model lacks
  // when one is named, so a first copy of a private file is private too: 0 or a DOS error.
  // `FileCreate` gives a file it makes new the same rights.
  virtual int GiveNewFileRights(std::string_view name, std::string_view model) = 0;
  // The DOS attributes of a file or directory (kAttrReadOnly, kAttrDirectory; kAttrDevice for a
  // thing that is neither): 0, or 2 when there is nothing of that name.
  virtual int GetFileAttributes(std::string_view name, int& attributes) = 0;
  // True when the file exists and can be read; a program name ("KV.EXE") is looked up where programs
  // are started from (see `StartProgram`).
  virtual bool FileExists(std::string_view name) = 0;
  virtual int GetFileStamp(std::string_view name, FileStamp& stamp) = 0;
  virtual int SetFileStamp(std::string_view name, const FileStamp& stamp) = 0;
  // Free bytes on a drive ('A'..'Z', 0 = current); -1 for a drive that does not exist.
  virtual int64_t DiskFree(char drive) = 0;
  // The letter of the current drive.
  virtual char CurrentDrive() = 0;
  // 0 when the drive can be read, else a DOS error number (21 not ready).
  virtual int DriveReady(char drive) = 0;
  // The directory search: every file of a drive's directory whose name matches the DOS pattern
  // ("*.CTN", "A:*.*"), in directory order.
  virtual int FindFiles(std::string_view pattern, std::vector<DirEntry>& found) = 0;

  // ---- Programs ---------------------------------------------------------------------------------
  // Replaces this program by the named one ("KV.EXE"); closes every file first. Never returns.
  [[noreturn]] virtual void StartProgram(std::string_view name) = 0;
  // Ends this program with the given status. Never returns.
  [[noreturn]] virtual void EndProgram(int status) = 0;

 private:
  VideoPage video_{};
  Cursor cursor_;
};

// The platform of the program that is running. Set by `ProgramScope` for the length of a run.
Platform& Current();

class ProgramScope {
 public:
  explicit ProgramScope(Platform& platform);
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;

 private:
  Platform* previous_;
};

}  // namespace platform

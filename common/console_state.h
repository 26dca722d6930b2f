// The console's own state for the running program: colours of the ordinary output, the clock,
// and the field editor's options. Internal to the common library.
#pragma once

#include <cstdint>

namespace common::detail {

struct ClockState {
  bool hour24 = false;
  bool seconds = false;
  int refreshTicks = 9;
  int row = 0;
  int col = 0;
  int attr = 112;
  bool running = false;
  int shownRow = 1;  // where the running clock writes
  int shownCol = 1;
  uint32_t nextUpdate = 0;
};

struct EditorOptions {
  char fillChar = '-';
  bool extendedKeysExit = true;
  bool beepInvalid = true;
  bool beepFull = true;
  bool fastVideo = true;
  int startPos = 0;
  bool autoExit = false;
};

struct ConsoleState {
  int fg = 7;
  int bg = 0;
  ClockState clock;
  EditorOptions editor;
};

ConsoleState& Console();

// The attribute of the ordinary output's current colours.
int CurrentAttr();

}  // namespace common::detail

// Each kind of change the main program makes, as the keys that make it on the small data
// directory (kv_fixture.h) and the notice that confirms it, for the tests that cut changes short.
#pragma once

namespace kv_testing {

struct ChangeKind {
  const char* name;
  const char* keys;     // from the main menu to the notice, "{Snap}" at the notice
  const char* confirm;  // what the notice says
};

inline constexpr ChangeKind kChangeKinds[] = {
    {"customer add", "CAzz{Enter}top{F2}{Snap}x{F10}", "CUSTOMER #6 SAVED"},
    {"customer edit", "CF4{Enter}{Home}{CtrlEnd}BROWN{F2}{Snap}x{F10}", "CUSTOMER #4 SAVED"},
    {"customer erase", "CD5{Enter}Y{Snap}x{F10}", "CUSTOMER #5 ERASED"},
    {"invoice save", "IN4{Enter}2{Enter}W{Enter}10{Enter}1{F2}{Snap}xN{F10}", "INVOICE #10005 SAVED"},
    {"invoice edit", "IF10001{Enter}{Home}2{Up}{Up}{Up}{Up}{Home}032096{F2}{Snap}x{F10}", "INVOICE #10001 SAVED"},
    {"payment", "IP10001{Enter}{Enter}{F2}{Snap}x{F10}", "INVOICE #10001 PAID"},
    {"payment undone", "IP10002{Enter}Y{Snap}x{F10}", "INVOICE #10002 IS UNPAID AGAIN"},
    {"invoice erase", "ID10001{Enter}Y{Snap}x{F10}", "INVOICE #10001 ERASED"},
};

}  // namespace kv_testing

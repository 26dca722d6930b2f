// The reports program's main menu (screen 2) and the program's way out: the standby screen before
// another program is started, the exit screen with its backup question, the backup copies and the
// date stamps of the data files.
#pragma once

namespace control {

// Shows the main menu with today's date and the running clock and waits for a letter. Leaves with
// common::ResultKey kF1 (C or I: back to the main program), kF10 (E or F10: exit), or 0 with
// `Command` set to "PRINT" (P), "INCOME" (S) or "R" (the reconfigure program, which exists).
void MainMenu();

// Leaves the program as common::ResultKey and `Command` say: kF1 starts the main program, kF10 runs
// the exit screen and ends, and "R" starts the reconfigure program. Never returns.
[[noreturn]] void LeaveProgram();
// The leaving when the program is asked to end from outside (the terminal closed): the data files
// closed with their checkpoint and stamped, as the exit screen does, without the backup question.
void LeaveOnHangUp();

// Closes the data files, stamps them and shows the framed "MIRO - PLUS" screen of the standby and
// exit screens, with its text on row 16.
void StandbyScreen();
// Closes the data files, then the exit screen: the backup question (unless the reconfigure program
// is being started), the backup copies, the closing screen and a key. Leaves common::ResultKey kF10.
void ExitScreen();
// Copies CUSTOMER.REC to CUSTOMER.BAK and INVOICE.REC to INVOICE.BAK, reporting each failed copy.
void MakeBackups();
// Gives the seven data files the current date and time; a file that cannot be stamped is skipped.
void StampDataFiles();

}  // namespace control

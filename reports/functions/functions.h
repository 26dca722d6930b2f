// The functions that the reports program's dispatch runs for its command words: the income menu
// ("INCOME", main-menu letter S), the print menu ("PRINT", letter P) and the rebill function
// ("REBILL"). Each returns with common::ResultKey set: kF1 (F1) back to the main menu, kF10 (F10)
// leave the program; any other key runs the function again.
#pragma once

namespace control {

void IncomeMenu();
void PrintMenu();
void Rebill();

}  // namespace control

// The main menu's settings screens and functions. Each changes Settings in memory only and returns
// with ResultKey as its last input ended; F10 (kF10) there makes the main menu save and leave.
#pragma once

namespace reconfigure {

void EditPageFooter();           // selection 5
void EditPageHeader();           // selection 6
void PrintedOutputSettings();    // selection 7
void StartingNumbersAndCopies(); // selection 8
void SalesCategoryNames();       // selection 9
void SalesTaxSettings();         // selection 10
void EditTermsAndConditions();   // selection 11
void PrintSettingsList();        // selection 14: the main menu is drawn again whatever key ended it
void ResetToDefaults();          // selection 15
void SetTimeAndDate();           // selection 16: hands over to KV.EXE itself on F10

}  // namespace reconfigure

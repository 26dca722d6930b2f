/*
 * Runs the screen that asks for a start and an end date and leaves the answer in namespace-level
 * variables, which the range tests below read. Each call first resets those variables, then loops
 * until a pair of dates passes the checks or the user leaves. On leaving, the variables may hold a
 * half-entered or refused range, so a caller must look at common::ResultKey before using them.
 */
#include "reports/functions/invoice_dates.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"

namespace reports {

std::string StartDateText;
std::string EndDateText;
int32_t StartDateKey = common::kNoDateKey;
int32_t EndDateKey = common::kNoDateKey;
std::string AllDatesFlag;

namespace {

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// The date text that stands for "no date": "01/01/50", or "50/01/01" in the YY/MM/DD format.
bool IsNoDateText(const std::string& text) { return text == "01/01/50" || text == "50/01/01"; }

void ShowFrame(bool rebilling) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
  common::DrawBox(2, 10, 20, 70, 63, 15);
  common::ShowPrompt("INVOICE SELECTION BY DATE", 4, 0, 15, false);
  common::ShowPrompt("If Dates Are Entered Below, Only Invoices Which Fall", 6, 0, 14, false);
  common::ShowPrompt("Within That Range Of Dates Will Be Selected.        ", 7, 0, 14, false);
  common::ShowPrompt("Dates Entered Are 'Inclusive' For Invoice Selection.", 9, 0, 14, false);
  if (!rebilling) {
    common::ShowPrompt("To Select 'ALL' Of the Invoices In The File Just Hit", 11, 0, 14, false);
    common::ShowPrompt("The ENTER Key On The 1st Date Field (make no entry).", 12, 0, 14, false);
  }
}

void ShowDatePrompts() {
  common::ShowPrompt("ENTER START DATE (" + common::DateFormat + "): --------", 14, 0, 15, false);
  common::ShowPrompt("ENTER END DATE   (" + common::DateFormat + "): --------", 16, 0, 15, false);
  common::ShowPrompt("[Esc = Exit]", 20, 15, 63, false);
}

// One date field, offered again while the date typed is refused. False when the user leaves.
bool AskDate(std::string& text, int row) {
  // Starting at 1 makes the field appear at least once; a leave key counts only once the field
  // reports no error.
  int error = 1;
  while (error == 1) {
    text.clear();
    common::DateField(text, row, 51, 15, error);
    if (error == 0 && Leaving()) return false;
  }
  return true;
}

}  // namespace

bool AllDatesSelected() { return StartDateText == kAllRecords; }

bool InsideDateRange(int32_t invoiceDate) {
  // The text is tested first because "all" leaves both keys at 19500101, which would otherwise
  // match that one day only. YYYYMMDD keys compare in calendar order: 20240131 < 20240201.
  return AllDatesSelected() || (StartDateKey <= invoiceDate && invoiceDate <= EndDateKey);
}

void SelectInvoiceDates() {
  const bool rebilling = control::ReportMode == control::kRebillMode;
  StartDateText.clear();
  EndDateText.clear();
  StartDateKey = EndDateKey = common::kNoDateKey;
  AllDatesFlag.clear();

  ShowFrame(rebilling);
  bool showPrompts = true;
  while (true) {
    if (showPrompts) ShowDatePrompts();
    showPrompts = true;

    if (!AskDate(StartDateText, 14)) return;
    if (StartDateText.empty()) StartDateText = common::NoDateText();
    if (rebilling && IsNoDateText(StartDateText)) {
      common::ErrorBeep();  // a re-bill needs a start date
      continue;
    }
    if (IsNoDateText(StartDateText)) {
      // No end date is asked for; the copy gives two equal keys, which pass the order check below.
      EndDateText = StartDateText;
    } else {
      if (!AskDate(EndDateText, 16)) return;
      // With today at 20240315, an end date of 20240315 is refused and 20240314 accepted; a
      // refusal starts again at the start date.
      if (rebilling && common::DateKey(EndDateText) >= common::DateKey(control::TodayText)) {
        common::ErrorBeep();  // the range must end before today
        continue;
      }
    }

    StartDateKey = common::DateKey(StartDateText);
    EndDateKey = common::DateKey(EndDateText);
    // Equal dates pass and select a single day.
    if (StartDateKey > EndDateKey) {
      common::WarningBeep();
      common::AskBox("'START DATE' Is Higher Than 'END DATE':", 9, 0);
      StartDateText.clear();
      EndDateText.clear();
      showPrompts = false;  // the prompts stay; the start date is asked again
      continue;
    }
    AllDatesFlag.clear();
    // An empty start field and a typed 01/01/50 both end here. The texts are replaced only now,
    // after the keys were made from them.
    if (StartDateKey == common::kNoDateKey) {
      StartDateText = EndDateText = kAllRecords;
      AllDatesFlag = "NO";
    }
    return;
  }
}

}  // namespace reports

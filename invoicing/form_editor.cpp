/*
 * Runs a form of positioned text fields from the keyboard. RunForm paints the fields, then loops:
 * EditOne edits one of them in place, and the key that ended the edit decides the next step. What
 * belongs to the particular form is done by the caller's hooks, and the texts live in the caller's
 * vector, so a hook sees what was just typed. The loop ends by a save that succeeded or by
 * leaving.
 */
#include "invoicing/form_editor.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/screen_frame.h"

namespace invoicing {
namespace {

// What EditOne gives for a date refused as it was left: no key, the field is offered again.
constexpr int kStay = 1;

// Edits one field; the key that ended it.
int EditOne(FormField& field) {
  int exitKey = 0;
  if (field.date) {
    const common::TypedDate typed = common::EditDate(field.text, common::DateFormat, field.row, field.col, kFieldAttr,
                                                     {common::key::kF1, common::key::kF10}, exitKey, false);
    if (typed == common::TypedDate::kBad) {
      RefuseField(field, "INVALID DATE");
      return kStay;
    }
    PutField(field.text, field.row, field.col, field.width);
    return exitKey;
  }
  // The editor gets a buffer of exactly the field's width, while length counts up to the last
  // character that is not blank: "SMITH" in a field of 12 gives length 5 and start 6.
  std::string text =
      common::PadRight(field.text.substr(0, static_cast<size_t>(field.width)), static_cast<size_t>(field.width));
  int length = static_cast<int>(common::RightTrim(text).size());
  common::EditStart(length + 1, false);
  common::Locate(field.row, field.col);
  common::ShowCursor(true);
  common::EditField(text, length, field.classes, false, kFieldAttr, exitKey);
  field.text = common::RightTrim(text.substr(0, static_cast<size_t>(std::max(length, 0))));
  PutField(field.text, field.row, field.col, field.width);
  return exitKey;
}

bool AbandonAsked() {
  const std::string answer = common::AskBox("ABANDON CHANGES? (Y/N)", 12, 0);
  return answer == "Y";
}

}  // namespace

void RefuseField(const FormField& field, const std::string& why) {
  common::ErrorBeep();
  common::AskBox(std::string(field.name) + ": " + why, 12, 0);
}

// An empty text counts as good, so a caller that must have a date tests for that itself.
bool DateFieldGood(const std::string& text) {
  if (common::Trim(text).empty()) return true;
  int month = 0, day = 0, year = 0, bad = 0;
  common::SplitDate(text, common::DateFormat, month, day, year);
  if (text.size() != 8) return false;
  common::CheckDate(month, day, year, bad);
  return bad == 0;
}

// fields must not be empty and first must be an index into it; hooks.save is called without a
// test, the other two hooks may be left empty.
FormEnd RunForm(std::vector<FormField>& fields, int first, const FormHooks& hooks) {
  const int count = static_cast<int>(fields.size());
  int at = first;
  bool changed = false;
  for (const FormField& field : fields) PutField(field.text, field.row, field.col, field.width);
  while (true) {
    const std::string before = fields[static_cast<size_t>(at)].text;
    const int key = EditOne(fields[static_cast<size_t>(at)]);
    // Compared before fieldLeft runs, so that a text the hook rewrites does not count as typed.
    // The flag is not cleared again: typing the old value back still brings the question on
    // leaving.
    if (fields[static_cast<size_t>(at)].text != before) changed = true;
    if (hooks.fieldLeft) hooks.fieldLeft(at);
    switch (key) {
      case kStay:
        break;
      case 0:  // a date field filled up
      case common::key::kEnter:
      case common::key::kDown:
        at = (at + 1) % count;
        break;
      case common::key::kUp:
        // Adding count first keeps the index from going negative: from field 0 of 4, (0 + 4 - 1) %
        // 4 is 3.
        at = (at + count - 1) % count;
        break;
      case common::key::kF2:
        if (hooks.save(at)) return FormEnd::kSaved;
        break;
      case common::key::kF5:
        if (hooks.print) {
          hooks.print();
        } else {
          common::ErrorBeep();  // nothing on file to print yet
        }
        break;
      case common::key::kEsc:
      case common::key::kF1:
        if (!changed || AbandonAsked()) return FormEnd::kLeft;
        break;
      case common::key::kF10:
        if (!changed || AbandonAsked()) return FormEnd::kExit;
        break;
      default:  // another extended key (PgUp, F3, ...): none of the form's
        common::ErrorBeep();
        break;
    }
  }
}

}  // namespace invoicing

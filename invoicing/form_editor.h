// The field-by-field editing of the main program's forms (the customer card, the invoice): each
// field is edited in place with the suite's field editor; Enter or Down moves to the next field,
// Up to the previous one (both wrap), F2 saves, F1 leaves and F10 leaves the program, each asking
// "ABANDON CHANGES? (Y/N)" when something was typed. A date field is checked as it is left.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace invoicing {

struct FormField {
  const char* name;  // for messages: "LAST NAME", "ITEM 3 QUANTITY"
  int row = 0, col = 0, width = 0;
  int classes = 0;  // the field editor's character classes
  bool date = false;
  std::string text;  // trimmed of trailing blanks between edits
};

enum class FormEnd { kSaved, kLeft, kExit };

struct FormHooks {
  // A field was left (its text may have changed): redraw what depends on it.
  std::function<void(int field)> fieldLeft;
  // F2: check and save. False when refused (a message has been shown); focus may then be set to
  // the field to correct.
  std::function<bool(int& focus)> save;
  // F5: print what the form shows (nothing when not given).
  std::function<void()> print;
};

// Edits the fields from field first on until the form is saved or left.
FormEnd RunForm(std::vector<FormField>& fields, int first, const FormHooks& hooks);

// A refusal that names the field: "<name>: <why>" in a box with a beep.
void RefuseField(const FormField& field, const std::string& why);

// The date text of a date field in the date format, checked: true for a good date or an empty one.
bool DateFieldGood(const std::string& text);

}  // namespace invoicing

/*
 * Draws the customer card and turns a customer record into form fields and back.
 * CustomerCardFields gives the texts with their places on the screen; the card that is only shown
 * puts them there, and the editor hands the same list to RunForm. On F2 the save hook sends the
 * texts through CustomerFromFields onto a fresh copy of the record, and the caller's save function
 * gets that copy once it has passed the checks. The data files are written by that function, not
 * here.
 */
#include "invoicing/customer_card.h"

#include <optional>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "invoicing/invoice_values.h"
#include "invoicing/screen_frame.h"
#include "store/records/field_text.h"
#include "store/records/record_keys.h"

namespace invoicing {
namespace {

// The card's lines inside the frame, rows 4 to 15, as the suite's customer card shows them.
constexpr const char* kCardLines[] = {
    " Acct #:                Last Sale:              Total Business:              ",
    nullptr,
    "\xDA\xC4 Card \xC4\xBF  Last Name / Company....:                                         ",
    "\xB3        \xB3  First Name.............:                                         ",
    "\263Customer\263  Address Line 1.........:                                         ",
    "\263Account \263  Address Line 2.........:                                         ",
    "\xB3        \xB3  City / Town............:                                         ",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9  State / ZIP / Country..:                                         ",
    nullptr,
    "Tel 1: (   )            Ext:            Tel 2: (   )            Ext:         ",
    nullptr,
    " Note:                                                                       ",
};

// Positions in the list that CustomerCardFields returns, used as indexes by CustomerFromFields and
// for the form's focus. The two orders have to match, or a text is filed in the wrong member;
// kAddress3 follows kZip because the last address line shares row 11 with state and ZIP.
enum Field {
  kLastName,
  kFirstName,
  kAddress1,
  kAddress2,
  kCity,
  kState,
  kZip,
  kAddress3,
  kArea1,
  kPhone1,
  kExt1,
  kArea2,
  kPhone2,
  kExt2,
  kComment,
};

// The card's frame and labels; keys is the middle of the key line (empty for a card only shown).
void DrawCard(std::string_view keys) {
  DrawFrame("\"MIRO-PLUS 3.6\"  -  CUSTOMER CARD", 16);
  // Every entry takes one row, separators included. A line inserted in kCardLines moves the labels
  // below it, so the fixed rows in DrawTop and CustomerCardFields have to move too.
  int row = 4;
  for (const char* line : kCardLines) {
    if (line == nullptr) {
      DrawSeparator(row);
    } else {
      Put(line, row, 3, kLabelAttr);
    }
    ++row;
  }
  common::ShowPrompt("Names Are Filed In Upper Case; Telephone Numbers As NNN-NNNN", 17, 0, kNoteAttr, false);
  DrawKeyLine(" F1 = Previous Menu", keys);
}

// These values are no form fields, so the user can't edit them. A number of 0 or less shows as
// NEW; the total is held in cents, so 123456 shows as 1,234.56.
void DrawTop(const store::CustomerRecord& customer) {
  PutField(customer.CustNumber > 0 ? std::to_string(customer.CustNumber) : "NEW", 4, 13, 8);
  PutField(customer.CustLastSale > store::kNoDate ? common::DateText(customer.CustLastSale) : "", 4, 39, 8);
  PutField(common::FormatNumber("##,###,###.##", customer.CustTotalBusiness / 100.0), 4, 67, 13);
}

std::string AreaText(int16_t area) { return std::string(store::field_text::AreaCodeField(area).View()); }
std::string PhoneText(int32_t phone) { return std::string(store::field_text::PhoneField(phone).View()); }

// An area code typed as up to three digits: the record's number, a leading zero kept as a negative
// number (012 is -12). Nothing for any other text.
std::optional<int16_t> AreaCodeOf(const std::string& text) {
  const std::string typed = common::Trim(text);
  if (typed.size() > 3) return std::nullopt;
  const std::optional<int64_t> value = ParseWhole(typed, 999);
  if (!value) return std::nullopt;
  // The sign keeps what the number alone would lose: "012" parses to 12 and becomes -12, while
  // "212" stays 212. "000" gives 0, which can't carry a sign.
  const bool leadingZero = typed.size() > 1 && typed[0] == '0' && *value != 0;
  return static_cast<int16_t>(leadingZero ? -*value : *value);
}

// A telephone number typed as NNN-NNNN (or its seven digits); empty is none.
std::optional<int32_t> PhoneOf(const std::string& text) {
  std::string digits = common::Trim(text);
  // 555-1234 becomes 5551234. A hyphen elsewhere stays in the text, so 55-51234 fails the length
  // check below.
  if (digits.size() == 8 && digits[3] == '-') digits.erase(3, 1);
  if (digits.empty()) return 0;
  if (digits.size() != 7) return std::nullopt;
  const std::optional<int64_t> value = ParseWhole(digits, 9999999);
  // Below 1000000 the seven digits began with 0, which the stored number would lose.
  if (!value || *value < 1000000) return std::nullopt;
  return static_cast<int32_t>(*value);
}

}  // namespace

std::vector<FormField> CustomerCardFields(const store::CustomerRecord& c) {
  using common::kAnyText;
  constexpr int kPhoneClasses = common::kDigits | common::kOtherPrintable;
  auto trimmed = [](const std::string& text) { return common::Trim(text); };
  // Names as they are filed: a record written in mixed case by another program shows in upper
  // case, as the suite's customer card shows it.
  auto name = [](const std::string& text) { return common::UpperCase(common::Trim(text)); };
  return {
      {"LAST NAME", 6, 40, 30, kAnyText, false, name(c.CustLastName)},
      {"FIRST NAME", 7, 40, 20, kAnyText, false, name(c.CustFirstName)},
      {"ADDRESS LINE 1", 8, 40, 30, kAnyText, false, trimmed(c.CustAddress1)},
      {"ADDRESS LINE 2", 9, 40, 30, kAnyText, false, trimmed(c.CustAddress2)},
      {"CITY", 10, 40, 20, kAnyText, false, trimmed(c.CustCity)},
      {"STATE", 11, 40, 2, kAnyText, false, trimmed(c.CustState)},
      {"ZIP", 11, 43, 10, kAnyText, false, trimmed(c.CustZip)},
      {"LAST ADDRESS LINE", 11, 55, 15, kAnyText, false, trimmed(c.CustAddress3)},
      {"TELEPHONE 1 AREA CODE", 13, 11, 3, common::kDigits, false, AreaText(c.CustArea1)},
      {"TELEPHONE 1", 13, 16, 8, kPhoneClasses, false, PhoneText(c.CustPhone1)},
      {"TELEPHONE 1 EXTENSION", 13, 32, 6, kAnyText, false, trimmed(c.CustExt1)},
      {"TELEPHONE 2 AREA CODE", 13, 51, 3, common::kDigits, false, AreaText(c.CustArea2)},
      {"TELEPHONE 2", 13, 56, 8, kPhoneClasses, false, PhoneText(c.CustPhone2)},
      {"TELEPHONE 2 EXTENSION", 13, 72, 6, kAnyText, false, trimmed(c.CustExt2)},
      {"COMMENT", 15, 12, 67, kAnyText, false, trimmed(c.CustComment)},
  };
}

// Fills c as it goes and stops at the first refusal, which can leave c with new names but old
// telephones. Callers therefore pass a copy they can throw away.
std::string CustomerFromFields(const std::vector<FormField>& fields, store::CustomerRecord& c, int& badField) {
  auto text = [&fields](Field f) { return fields[static_cast<size_t>(f)].text; };
  const std::string lastName = common::UpperCase(common::Trim(text(kLastName)));
  if (lastName.empty()) {
    badField = kLastName;
    return "A CUSTOMER NEEDS A LAST NAME";
  }
  // Header and erased records are told from customers by these markers in the last name. A
  // customer filed under one would be skipped by searches, and its record could be taken for a new
  // customer. The test uses the name as it would be filed, trimmed and in upper case.
  if (lastName == store::kHeaderMarker || lastName == store::kErasedMarker) {
    badField = kLastName;
    return "THIS NAME IS KEPT FOR THE FILE'S OWN RECORDS";
  }
  c.CustLastName = lastName;
  c.CustFirstName = common::UpperCase(common::Trim(text(kFirstName)));
  c.CustAddress1 = text(kAddress1);
  c.CustAddress2 = text(kAddress2);
  c.CustCity = text(kCity);
  c.CustState = text(kState);
  c.CustZip = text(kZip);
  c.CustAddress3 = text(kAddress3);
  c.CustExt1 = text(kExt1);
  c.CustExt2 = text(kExt2);
  c.CustComment = text(kComment);
  struct Telephone {
    Field area, phone;
    int16_t& areaField;
    int32_t& phoneField;
  };
  // The references write straight into c, for each telephone only after its area code and number
  // have both passed.
  for (const Telephone& t :
       {Telephone{kArea1, kPhone1, c.CustArea1, c.CustPhone1}, Telephone{kArea2, kPhone2, c.CustArea2, c.CustPhone2}}) {
    const std::optional<int16_t> area = AreaCodeOf(text(t.area));
    if (!area) {
      badField = t.area;
      return "AN AREA CODE IS UP TO 3 DIGITS";
    }
    const std::optional<int32_t> phone = PhoneOf(text(t.phone));
    if (!phone) {
      badField = t.phone;
      return "TYPE THE NUMBER AS NNN-NNNN";
    }
    t.areaField = *area;
    t.phoneField = *phone;
  }
  return {};
}

void ShowCustomerCard(const store::CustomerRecord& customer) {
  DrawCard({});
  DrawTop(customer);
  for (const FormField& field : CustomerCardFields(customer)) PutField(field.text, field.row, field.col, field.width);
}

FormEnd EditCustomerCard(const store::CustomerRecord& customer,
                         const std::function<bool(const store::CustomerRecord&)>& save) {
  DrawCard("F2 = Save   Enter/\x18/\x19 = Move");
  DrawTop(customer);
  std::vector<FormField> fields = CustomerCardFields(customer);
  FormHooks hooks;
  // Capturing by reference works because the form runs and ends inside this function. Each F2
  // starts again from the customer as opened, so a refused attempt leaves nothing behind in the
  // next; a refusal moves the focus to the field at fault.
  hooks.save = [&](int& focus) {
    store::CustomerRecord edited = customer;
    int bad = focus;
    const std::string why = CustomerFromFields(fields, edited, bad);
    if (!why.empty()) {
      RefuseField(fields[static_cast<size_t>(bad)], why);
      focus = bad;
      return false;
    }
    return save(edited);
  };
  return RunForm(fields, kLastName, hooks);
}

}  // namespace invoicing

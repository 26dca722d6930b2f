/*
 * Turns an invoice record into editable field texts and back again, and draws what follows from
 * them. InvoiceFormFields makes the texts, RunForm has them edited, and InvoiceFromFields reads
 * them into a record or names the first thing wrong. The same reading serves the redrawing after
 * each field and the save on F2, so the totals on the screen and in the saved record are worked
 * out alike. Fields are found by their position in the vector, so their order must agree with
 * ItemField, CommentField and the other field indexes. Amounts are held in whole cents and turned
 * into fractions only for display.
 */
#include "invoicing/invoice_form.h"

#include <array>
#include <optional>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "invoicing/invoice_values.h"
#include "invoicing/kv_settings.h"
#include "invoicing/screen_frame.h"
#include "store/records/record_fields.h"
#include "store/records/record_keys.h"

namespace invoicing {
namespace {

// Where the form's parts are.
constexpr int kNumberRow = 3, kDateRow = 4, kTermsRow = 5, kItemRuleRow = 6, kFirstItemRow = 7;
constexpr int kCommentRuleRow = 17, kFirstCommentRow = 18, kTotalsRow = 23, kBottomRow = 24;
constexpr int kQuantityCol = 3, kDescCol = 12, kPriceCol = 44, kCategoryCol = 57, kLineTotalCol = 62;
// Two slots stand side by side, in columns 54 to 66 and 67 to 79, on the five rows that the
// comments also use.
constexpr int kSlotCol = 54, kSlotWidth = 13;

// More than digits must be typed here, such as the decimal point; a text that is no amount is
// refused when it is read.
constexpr int kMoneyClasses = common::kDigits | common::kOtherPrintable;

// The sign is written separately because dividing a small negative amount would lose it: -5 has
// magnitude 5, gives 0 units and 05 hundredths, and shows as "-0.05". Zero gives an empty field.
std::string CentsField(int64_t cents) {
  if (cents == 0) return {};
  const int64_t magnitude = cents < 0 ? -cents : cents;
  const int64_t hundredths = magnitude % 100;
  return std::string(cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         static_cast<char>('0' + hundredths / 10) + static_cast<char>('0' + hundredths % 10);
}

std::string WholeField(int64_t value) { return value == 0 ? std::string() : std::to_string(value); }

std::string Money(const char* picture, int64_t cents) {
  return common::FormatNumber(picture, static_cast<double>(cents) / 100.0);
}

void DrawFrameAndLabels(std::string_view keys) {
  DrawFrame("\"MIRO-PLUS 3.6\"  -  INVOICE", kBottomRow, false);
  Put("Invoice #:", kNumberRow, 3, kLabelAttr);
  Put("Customer #:", kNumberRow, 23, kLabelAttr);
  Put("Name:", kNumberRow, 43, kLabelAttr);
  Put("Date:", kDateRow, 3, kLabelAttr);
  Put("Employee #:", kDateRow, 19, kLabelAttr);
  Put("Reference:", kDateRow, 38, kLabelAttr);
  Put("Paid:", kDateRow, 63, kLabelAttr);
  Put("Terms:", kTermsRow, 3, kLabelAttr);
  Put("Tax Rate:", kTermsRow, 62, kLabelAttr);
  DrawSeparator(kItemRuleRow);
  Put(" Quantity ", kItemRuleRow, 2, kFrameAttr);
  Put(" Description ", kItemRuleRow, kDescCol, kFrameAttr);
  Put(" Unit Price ", kItemRuleRow, kPriceCol - 1, kFrameAttr);
  Put(" Cat ", kItemRuleRow, kCategoryCol - 2, kFrameAttr);
  Put(" Line Total ", kItemRuleRow, kLineTotalCol + 1, kFrameAttr);
  DrawSeparator(kCommentRuleRow, " Comments ");
  Put("\xC2", kCommentRuleRow, kSlotCol - 1, kFrameAttr);
  Put(" Sales By Category ", kCommentRuleRow, kSlotCol + 1, kFrameAttr);
  for (int row = kFirstCommentRow; row < kTotalsRow; ++row) Put("\xB3", row, kSlotCol - 1, kFrameAttr);
  Put(std::string(78, ' '), kTotalsRow, 2, kTitleAttr);
  DrawKeyLine(" F1 = Previous Menu", keys);
}

// The values that are shown and not edited: number, customer, name, paid date and tax rate.
void DrawHeading(const store::InvoiceRecord& invoice) {
  // A new invoice has no number above 0 until it is saved, so it shows as "NEW".
  PutField(invoice.InvNumber > 0 ? std::to_string(invoice.InvNumber) : "NEW", kNumberRow, 14, 8);
  PutField(std::to_string(invoice.InvCustNumber), kNumberRow, 35, 7);
  PutField(common::Trim(invoice.InvCustName), kNumberRow, 49, 30);
  if (invoice.InvPaidDate > store::kNoDate) {
    PutField(common::DateText(invoice.InvPaidDate), kDateRow, 69, 8);
  } else {
    Put(common::DateFormat, kDateRow, 69, 7);  // unpaid: the date format, dimmed
  }
  PutField(common::FormatNumber(".####", invoice.InvTaxRate), kTermsRow, 72, 6);
}

// What follows from the fields: the terms text, each line total, the totals by category and the
// totals band.
void DrawTotals(const store::InvoiceRecord& invoice, const InvoiceTotals& totals) {
  // Terms outside 1 to 10 have no text; the padding to 25 still wipes what an earlier choice left
  // on the screen.
  const int terms = invoice.InvTerms;
  Put(common::PadRight(terms >= 1 && terms <= 10 ? Settings.terms[static_cast<size_t>(terms)] : "", 25), kTermsRow, 14,
      kNoteAttr);
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    const store::InvoiceItem& item = invoice.InvItem[static_cast<size_t>(k - 1)];
    // A line with only a description shows no total, and the 13 blanks remove one drawn before its
    // quantity and price were cleared.
    const bool used = item.ItemQuant != 0 || item.ItemPrice != 0;
    Put(used ? Money("##,###,###.##", item.ItemTotal) : std::string(13, ' '), kFirstItemRow + k - 1, kLineTotalCol,
        kNoteAttr);
  }
  // slot counts only the categories that have an amount, so they stand without gaps, filling the
  // left column of five before the right. Slot 7, for example, goes to row 18 + 7 % 5 = 20 and
  // column 54 + 13 * (7 / 5) = 67.
  int slot = 0;
  for (int k = 1; k <= 12; ++k) {
    const int64_t amount = totals.category[static_cast<size_t>(k)];
    if (amount == 0 || slot >= 10) continue;
    // The category, a blank, its amount and a blank before the next slot: "10 999899.90 ". An
    // amount of a million or more shows in whole units, so that it never runs into the number.
    std::string amountText = Money("######.##", amount);
    if (amountText.size() > 9 || amountText.starts_with('%')) amountText = Money("#########", amount);
    std::string text = (k < 10 ? " " : "") + std::to_string(k) + " " + amountText;
    Put(common::PadRight(text, kSlotWidth), kFirstCommentRow + slot % 5, kSlotCol + kSlotWidth * (slot / 5), kNoteAttr);
    ++slot;
  }
  // The slots left over are blanked, as a category may have lost its amount since the last
  // drawing.
  for (; slot < 10; ++slot) {
    Put(std::string(kSlotWidth, ' '), kFirstCommentRow + slot % 5, kSlotCol + kSlotWidth * (slot / 5), kNoteAttr);
  }
  const std::string taxName = Settings.taxFieldName.empty() ? "TAX" : Settings.taxFieldName;
  std::string band = "Sub Total: " + Money("##,###,###.##", totals.subtotal) + "   " + taxName + ": " +
                     Money("##,###,###.##", totals.tax) + "   TOTAL: " + Money("##,###,###.##", totals.total);
  Put(common::PadRight(band, 76), kTotalsRow, 3, kTitleAttr);
}

void DrawFields(const std::vector<FormField>& fields) {
  for (const FormField& field : fields) PutField(field.text, field.row, field.col, field.width);
}

// Reads one field into value; on a bad text the first refusal is kept.
struct Reading {
  // A reference to the caller's fields, so a Reading must not outlive them.
  const std::vector<FormField>& fields;
  std::string why;
  int bad = -1;
  // Keeps the first refusal in reading order and ignores later ones. Reading goes on all the same,
  // so that a form with one bad field still yields a record to draw totals from.
  void Refuse(int field, std::string text) {
    if (!why.empty()) return;
    why = std::move(text);
    bad = field;
  }
  const std::string& Text(int field) const { return fields[static_cast<size_t>(field)].text; }
};

}  // namespace

// "Smith" and "Ann" give "SMITH, ANN". An empty first name adds no comma, which is how a cash sale
// passes its single name. The result is cut to the width of the record's field.
std::string BilledName(const std::string& lastName, const std::string& firstName) {
  std::string name = common::UpperCase(common::Trim(lastName));
  const std::string first = common::UpperCase(common::Trim(firstName));
  if (!first.empty()) name += ", " + first;
  return name.substr(0, store::kInvCustNameWidth);
}

// The order is fixed: four heading fields, then quantity, description, price and category for each
// item, then the comments. The unit price of item 3 is thus at index 4 + 2 * 4 + 2 = 14.
std::vector<FormField> InvoiceFormFields(const store::InvoiceRecord& invoice) {
  using common::kAnyText;
  std::vector<FormField> fields;
  fields.push_back({"INVOICE DATE", kDateRow, 9, 8, common::kDigits, true,
                    invoice.InvDate > store::kNoDate ? common::DateText(invoice.InvDate) : std::string()});
  fields.push_back({"EMPLOYEE #", kDateRow, 31, 5, common::kDigits, false, WholeField(invoice.InvEmployee)});
  fields.push_back({"REFERENCE", kDateRow, 49, 12, kAnyText, false, common::RightTrim(invoice.InvReference)});
  fields.push_back({"TERMS", kTermsRow, 10, 2, common::kDigits, false, WholeField(invoice.InvTerms)});
  // The names of the item fields in messages: "ITEM 3 UNIT PRICE".
  static const auto kItemNames = [] {
    // FormField keeps only a pointer to its name, so the strings are built once in a static array
    // that outlives every form.
    std::array<std::array<std::string, 4>, store::kInvoiceItems> names;
    for (int k = 1; k <= store::kInvoiceItems; ++k) {
      const std::string item = "ITEM " + std::to_string(k);
      names[static_cast<size_t>(k - 1)] = {item + " QUANTITY", item + " DESCRIPTION", item + " UNIT PRICE",
                                           item + " CATEGORY"};
    }
    return names;
  }();
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    const store::InvoiceItem& item = invoice.InvItem[static_cast<size_t>(k - 1)];
    const int row = kFirstItemRow + k - 1;
    const auto& names = kItemNames[static_cast<size_t>(k - 1)];
    fields.push_back({names[0].c_str(), row, kQuantityCol, 7, kMoneyClasses, false,
                      item.ItemQuant == 0 ? std::string() : store::QuantityText(item.ItemQuant)});
    fields.push_back({names[1].c_str(), row, kDescCol, 30, kAnyText, false, common::RightTrim(item.ItemDesc)});
    fields.push_back({names[2].c_str(), row, kPriceCol, 11, kMoneyClasses, false, CentsField(item.ItemPrice)});
    fields.push_back({names[3].c_str(), row, kCategoryCol, 2, common::kDigits, false, WholeField(item.ItemCat)});
  }
  static const char* const kCommentNames[] = {"COMMENT 1", "COMMENT 2", "COMMENT 3", "COMMENT 4", "COMMENT 5"};
  for (int k = 1; k <= store::kInvoiceComments; ++k) {
    fields.push_back({kCommentNames[k - 1], kFirstCommentRow + k - 1, 3, 50, kAnyText, false,
                      common::RightTrim(invoice.InvComment[static_cast<size_t>(k - 1)])});
  }
  return fields;
}

// Starts from base, so that what the form does not edit (number, customer, paid date, tax rate) is
// carried over. An empty result means that all was good; otherwise invoice is still filled as far
// as it could be read, which is enough for drawing but not for saving.
std::string InvoiceFromFields(const std::vector<FormField>& fields, const store::InvoiceRecord& base,
                              store::InvoiceRecord& invoice, int& badField) {
  Reading read{fields, {}, -1};
  invoice = base;
  const std::string& date = read.Text(kDateField);
  // Tested before DateFieldGood, which accepts an empty text.
  if (common::Trim(date).empty()) {
    read.Refuse(kDateField, "AN INVOICE NEEDS A DATE");
  } else if (!DateFieldGood(date)) {
    read.Refuse(kDateField, "INVALID DATE");
  } else {
    invoice.InvDate = common::DateKey(date);
  }
  // The limit given to ParseWhole is what makes the cast to 16 bits below lossless.
  if (const std::optional<int64_t> employee = ParseWhole(read.Text(kEmployeeField), INT16_MAX)) {
    invoice.InvEmployee = static_cast<int16_t>(*employee);
  } else {
    read.Refuse(kEmployeeField, "A NUMBER UP TO 32767");
  }
  invoice.InvReference = read.Text(kReferenceField);
  if (const std::optional<int64_t> terms = ParseWhole(read.Text(kTermsField), 10)) {
    invoice.InvTerms = static_cast<int16_t>(*terms);
  } else {
    read.Refuse(kTermsField, "TERMS ARE 1 TO 10 (EMPTY: NONE)");
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    store::InvoiceItem item;
    item.ItemDesc = read.Text(ItemField(k, 1));
    const std::optional<int16_t> quantity = ParseQuantity(read.Text(ItemField(k, 0)));
    if (quantity) {
      item.ItemQuant = *quantity;
    } else {
      read.Refuse(ItemField(k, 0), "UP TO 32767, OR UP TO 4 DIGITS WITH A POINT");
    }
    const std::optional<int64_t> price = ParseCents(read.Text(ItemField(k, 2)));
    // Money is stored as 32-bit cents, at most 2,147,483,647 or 21,474,836.47, so the size is
    // tested before the cast. The refusal tells an amount that is too large from a text that is
    // none.
    if (price && FitsMoney(*price)) {
      item.ItemPrice = static_cast<int32_t>(*price);
    } else {
      read.Refuse(ItemField(k, 2), price ? "AMOUNTS GO UP TO 21,474,836.47" : "NOT AN AMOUNT");
    }
    const std::optional<int64_t> category = ParseWhole(read.Text(ItemField(k, 3)), 12);
    if (category) item.ItemCat = static_cast<int16_t>(*category);
    // Only a line with a quantity or a price must have a category, as its amount is counted under
    // one; a line of text alone may go without.
    const bool charged = item.ItemQuant != 0 || item.ItemPrice != 0;
    if (!category || (charged && item.ItemCat == 0)) {
      read.Refuse(ItemField(k, 3), "A SALES CATEGORY FROM 1 TO 12");
      if (!category) item.ItemCat = 0;
    }
    // The product is worked out in 64 bits and tested before it is narrowed, since a quantity and
    // a price that each fit can give a total that does not. The refusal points to the quantity.
    const int64_t total = LineTotal(item.ItemQuant, item.ItemPrice);
    if (FitsMoney(total)) {
      item.ItemTotal = static_cast<int32_t>(total);
    } else {
      read.Refuse(ItemField(k, 0), "THE LINE TOTAL GOES BEYOND 21,474,836.47");
    }
    invoice.InvItem[static_cast<size_t>(k - 1)] = item;
  }
  for (int k = 1; k <= store::kInvoiceComments; ++k) {
    invoice.InvComment[static_cast<size_t>(k - 1)] = read.Text(CommentField(k));
  }
  // Comes after all items are in the record, as the totals are worked out from them; being last, a
  // total that does not fit is reported only when no field was refused.
  const InvoiceTotals totals = WorkOutTotals(invoice, Settings.taxable);
  const std::string misfit = FitTotals(totals, invoice);
  // A total names itself: no field is to blame alone.
  if (!misfit.empty()) read.Refuse(-1, misfit + ": BEYOND 21,474,836.47 - NOT SAVED");
  // -1 stands both for no refusal and for a total at fault, so a caller looks at the returned text
  // first.
  badField = read.bad;
  return read.why;
}

// Redraws the whole screen from the record; the totals are worked out afresh from its items.
void ShowInvoice(const store::InvoiceRecord& invoice, std::string_view keys) {
  DrawFrameAndLabels(keys);
  DrawHeading(invoice);
  DrawFields(InvoiceFormFields(invoice));
  DrawTotals(invoice, WorkOutTotals(invoice, Settings.taxable));
}

namespace {

// Joins the form to RunForm: check reads the fields into a record and save files it. check must
// read the same vector that is passed as fields, since that is the one being edited. Without
// print, the key line leaves out F5 and the key only beeps.
FormEnd EditFields(const store::InvoiceRecord& invoice, std::vector<FormField>& fields, int first,
                   const std::function<bool(store::InvoiceRecord&, int&)>& check,
                   const std::function<bool(const store::InvoiceRecord&)>& save,
                   const std::function<void()>& print = {}) {
  ShowInvoice(invoice, print ? "F2 = Save  F5 = Print  \x18/\x19 = Move" : "F2 = Save   Enter/\x18/\x19 = Move");
  FormHooks hooks;
  hooks.print = print;
  hooks.fieldLeft = [&](int field) {
    // A price is shown again with its two decimals.
    if (field >= ItemField(1, 0) && field < CommentField(1) && (field - ItemField(1, 0)) % 4 == 2) {
      FormField& price = fields[static_cast<size_t>(field)];
      // A text that is not an amount, or is too large, stays as typed, to be refused on F2; 1250
      // cents are written back as "12.50".
      if (const std::optional<int64_t> cents = ParseCents(price.text); cents && FitsMoney(*cents)) {
        price.text = CentsField(*cents);
        PutField(price.text, price.row, price.col, price.width);
      }
    }
    store::InvoiceRecord shown;
    int bad = 0;
    // The refusal is ignored on purpose here: a form is often incomplete while it is being filled
    // in, and the totals are drawn from what could be read.
    InvoiceFromFields(fields, invoice, shown, bad);
    DrawTotals(shown, WorkOutTotals(shown, Settings.taxable));
  };
  hooks.save = [&](int& focus) {
    store::InvoiceRecord edited;
    // save sees only a record that passed check. False from either keeps the form open, with focus
    // on the field that check may have chosen.
    if (!check(edited, focus)) return false;
    return save(edited);
  };
  return RunForm(fields, first, hooks);
}

}  // namespace

FormEnd EditInvoice(const store::InvoiceRecord& invoice, const std::function<bool(const store::InvoiceRecord&)>& save,
                    const std::function<void()>& print) {
  std::vector<FormField> fields = InvoiceFormFields(invoice);
  // Editing starts at the quantity of the first item, past the heading fields.
  return EditFields(
      invoice, fields, ItemField(1, 0),
      [&](store::InvoiceRecord& edited, int& focus) {
        int bad = 0;
        const std::string why = InvoiceFromFields(fields, invoice, edited, bad);
        if (why.empty()) return true;
        // A total that is too large belongs to no field, so there is no name to show and the focus
        // stays where it was.
        if (bad < 0) {
          common::ErrorBeep();
          common::AskBox(why, 12, 0);
          return false;
        }
        RefuseField(fields[static_cast<size_t>(bad)], why);
        focus = bad;
        return false;
      },
      save, print);
}

// A form of one field, placed where the heading shows the paid date and filled with today's date,
// so F2 alone records a payment made today. With a single field, Enter and the arrows come back to
// it.
FormEnd EditPaidDate(const store::InvoiceRecord& invoice,
                     const std::function<bool(const store::InvoiceRecord&)>& save) {
  std::vector<FormField> fields = {
      {"DATE PAID", kDateRow, 69, 8, common::kDigits, true, common::TodayTextIn(common::DateFormat)}};
  ShowInvoice(invoice, "F2 = Save The Date Paid");
  FormHooks hooks;
  hooks.save = [&](int&) {
    const std::string& date = fields[0].text;
    if (common::Trim(date).empty() || !DateFieldGood(date)) {
      RefuseField(fields[0], common::Trim(date).empty() ? "TYPE THE DATE THE INVOICE WAS PAID" : "INVALID DATE");
      return false;
    }
    // Copied from the invoice as it was passed in, so a payment changes nothing but the paid date.
    store::InvoiceRecord paid = invoice;
    paid.InvPaidDate = common::DateKey(date);
    // Date keys are numbers in the order year, month, day, so they compare as dates: 20240131 is
    // below 20240201. Payment on the invoice date itself is accepted.
    if (paid.InvPaidDate < invoice.InvDate) {
      RefuseField(fields[0], "THE DATE IS BEFORE THE INVOICE DATE");
      return false;
    }
    return save(paid);
  };
  return RunForm(fields, 0, hooks);
}

}  // namespace invoicing

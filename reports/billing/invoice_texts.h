// From the texts of an invoice (store::InvoiceFields) to the record the invoice save writes: the
// money texts in cents, the quantity code, and every field of the 804-byte record.
#pragma once

#include <string>

#include "store/records/invoice_record.h"
#include "store/records/record_fields.h"

namespace billing {

// An amount typed or shown with a decimal point ("1,234.5") becomes the decimal digits of the
// amount in cents ("123450"), in place. Blanks and commas are dropped; a third decimal above "44"
// (compared as text with the fourth: "45", "449", "5") carries one cent, away from zero for a
// negative amount; "", "." and "0" become "0".
void MoneyTextToCents(std::string& text);

// A quantity text, already trimmed, becomes the quantity code of the record, in place: a whole
// quantity stays as it is, a point at the end goes ("5." is "5"), and a quantity with decimals
// becomes "-", the position of its point, then its digits ("2.5" is "-225", ".5" is "-15",
// "1.234" is "-21234").
void QuantityCodeText(std::string& text);

// Fills record from the texts (all fields of the record; the texts are normalised in place: money
// texts hold their cents, quantity texts their code). False when a value does not fit its field,
// or the subtotal (the twelve category totals) or the invoice total (the subtotal and the tax)
// summed does not fit the record's 32 bits; misfit then names the field ("ITEM 3 QUANTITY",
// "SUBTOTAL") and record is not to be written.
bool FillInvoiceRecord(store::InvoiceFieldTable& fields, store::InvoiceRecord& record, std::string& misfit);

}  // namespace billing

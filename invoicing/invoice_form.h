// The invoice as the main program's form. The frame shows the invoice number, the customer number
// and the name as billed, then the fields in the order they are edited: date (today for a new
// invoice), employee number, reference, terms (1 to 10, the terms text shown beside it), the ten
// line items (quantity, with decimals in the fractional-quantity code; description; unit price;
// sales category 1 to 12), and the five comment lines. Each line total, the totals by sales
// category, the sub total, the tax on the taxable categories and the total follow the fields as
// each is left. Everything shown is drawn from the invoice record the fields give.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/form_editor.h"
#include "store/records/invoice_record.h"

namespace invoicing {

// Field numbers of the form.
constexpr int kDateField = 0, kEmployeeField = 1, kReferenceField = 2, kTermsField = 3;
constexpr int ItemField(int k, int part) { return 4 + 4 * (k - 1) + part; }  // part 0 quantity .. 3 category
constexpr int CommentField(int k) { return 43 + k; }                         // k = 1 to 5
constexpr int kInvoiceFieldCount = 49;

// The form's fields holding the invoice's texts.
std::vector<FormField> InvoiceFormFields(const store::InvoiceRecord& invoice);

// The invoice as the fields give it, over the record it was made from (number, customer, name,
// paid date and tax rate kept), with every line total and total worked out. Empty when every
// field is good and every total fits its field; otherwise why, and badField the field to correct
// (-1 for a total that does not fit, which why names).
// The record holds what could be read either way (a field that is not good counts as empty).
std::string InvoiceFromFields(const std::vector<FormField>& fields, const store::InvoiceRecord& base,
                              store::InvoiceRecord& invoice, int& badField);

// Draws the invoice: frame, fields and totals, all from the record; keys is the middle of the key
// line (what the keys do there; empty for an invoice only shown).
void ShowInvoice(const store::InvoiceRecord& invoice, std::string_view keys = {});

// Shows the invoice and edits its fields, from the first item's quantity. F2 checks the fields
// and calls save with the invoice they give; the form ends saved when save gives true. F5 calls
// print, when given.
FormEnd EditInvoice(const store::InvoiceRecord& invoice, const std::function<bool(const store::InvoiceRecord&)>& save,
                    const std::function<void()>& print = {});

// Shows the invoice and edits its paid date only (today's date to begin with); F2 checks it and
// calls save with the invoice paid on that date.
FormEnd EditPaidDate(const store::InvoiceRecord& invoice, const std::function<bool(const store::InvoiceRecord&)>& save);

// The name an invoice of the customer is billed to: the last name, then ", " and the first name
// when there is one, in upper case, cut to the 30 characters of the field.
std::string BilledName(const std::string& lastName, const std::string& firstName);

}  // namespace invoicing

// The customer card (the suite's customer card screen) as the main program's form: the account
// number, last sale and total business at the top, then last name, first name, the two address
// lines, city, state, ZIP and last address line, both telephones with area code and extension,
// and the comment, edited in that order. Names are filed in upper case; a telephone number is
// typed as NNN-NNNN; an area code with a leading zero is kept as the record files keep it (012 as
// -12).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "invoicing/form_editor.h"
#include "store/records/customer_record.h"

namespace invoicing {

// Draws the card with the customer's values; key line and notes as for the form.
void ShowCustomerCard(const store::CustomerRecord& customer);

// The card's fields holding the customer's texts.
std::vector<FormField> CustomerCardFields(const store::CustomerRecord& customer);

// The customer as the fields give it, over the record it was made from (its number, totals and
// reserved bytes kept). Empty when the fields are good; otherwise why, and badField the field.
std::string CustomerFromFields(const std::vector<FormField>& fields, store::CustomerRecord& customer, int& badField);

// Shows the card and edits it. F2 checks the fields and calls save with the customer they give;
// the form ends saved when save gives true, and stays otherwise.
FormEnd EditCustomerCard(const store::CustomerRecord& customer,
                         const std::function<bool(const store::CustomerRecord&)>& save);

}  // namespace invoicing

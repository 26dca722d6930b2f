// The labels menu: mailing labels, six printer lines each, for all customers, for the customers
// whose last name, city, state, ZIP code or area code lies in a range, or for every customer with
// unpaid invoices; test labels for aligning the label stock first.
//
// A text range ("A" to "C") takes a field that, upper-cased, is not below the lowest value and not
// above the highest value followed by "|", so that every text beginning with the highest value is
// inside ("A" to "B" takes every name beginning with "B"). ZIP codes are compared as stored, area
// codes as numbers with the sign ignored (a code stored as -12 is inside 1 to 99).
#pragma once

#include <string>

#include "store/records/customer_record.h"

namespace reports {

// Ends with common::ResultKey kF1 (F1 at the menu), kF10 (F10), or another value after a run.
void LabelsMenu();

// The category of labels menu B, key "A" to "E", and the range typed for it (upper-cased).
struct LabelRange {
  char category = 'A';
  std::string lowest;
  std::string highest;
};

// Whether the customer's field of the range's category lies inside it.
bool InsideLabelRange(const LabelRange& range, const store::CustomerRecord& customer);

// Category "A": whether the walk of CUSTNAME.NDX has passed the highest last name (the first
// letters of the name, as many as the highest value has, sort after it).
bool PastLabelRange(const LabelRange& range, const store::CustomerRecord& customer);

}  // namespace reports

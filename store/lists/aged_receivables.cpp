/*
 * Walks AccRecIndex once and adds each unpaid invoice to its customer's line and to the grand
 * totals. A customer is looked up when its number first turns up, through the same program-wide
 * buffers and FileStatus that the walk uses, so a status has to be tested before the next call
 * replaces it. Amounts gathered before a walk fails are kept, and the result then names the
 * damaged index.
 */
#include "store/lists/aged_receivables.h"

#include <algorithm>
#include <unordered_map>

#include "store/lists/list_walk.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace store::lists {
namespace {

std::string CustomerName(const CustomerRecord& customer) {
  std::string name(field_text::Trimmed(customer.CustLastName));
  const std::string_view first = field_text::Trimmed(customer.CustFirstName);
  if (!first.empty()) name.append(", ").append(first);
  return name;
}

// The line of the customer of the invoice in InvoiceBuffer, looked up by number.
AgedCustomer NewCustomer(const InvoiceRecord& invoice) {
  AgedCustomer line;
  line.number = invoice.InvCustNumber;
  NumberKey = NumberKeyOf(invoice.InvCustNumber);
  FindCustomerByNumber();
  const CustomerRecord& customer = CustomerBuffer;
  // A record that is found but bears a header or an erased name counts as not on file.
  line.onFile = FileStatus == 0 && !IsHeaderName(customer.CustLastName) && !IsErasedName(customer.CustLastName);
  if (line.onFile) {
    line.name = CustomerName(customer);
    line.telephone = TelephoneText(customer.CustArea1, customer.CustPhone1);
    if (line.telephone.empty()) line.telephone = TelephoneText(customer.CustArea2, customer.CustPhone2);
  } else {
    line.name = std::string(field_text::Trimmed(invoice.InvCustName));
  }
  return line;
}

}  // namespace

std::string TelephoneText(int16_t areaCode, int32_t number) {
  // An area code alone gives no text, which makes NewCustomer turn to the second telephone.
  if (number == 0) return {};
  std::string text;
  if (areaCode != 0) text.append("(").append(field_text::AreaCodeField(areaCode).View()).append(") ");
  return text.append(field_text::PhoneField(number).View());
}

AgedReceivables AgeReceivables(int32_t day) {
  AgedReceivables aged;
  std::unordered_map<int32_t, size_t> lineOf;  // customer number -> its line
  ListWalk walk(AccRecIndex, kAccRecFile, InvoiceRecordCount());
  NameKey.assign(kNameKeyLength, ' ');
  walk.Start(NameKey, InvoiceRecNo);
  // This 0 does not mean "none", as an invoice could carry customer number 0; hence the test for
  // an empty list before lastLine is used.
  int32_t lastNumber = 0;
  size_t lastLine = 0;
  while (walk.Next(NameKey, InvoiceRecNo)) {
    ReadInvoiceRecord();
    if (FileStatus != 0) continue;  // the entry points past the end of the file
    const InvoiceRecord& invoice = InvoiceBuffer;
    if (IsHeaderName(invoice.InvCustName) || IsErasedName(invoice.InvCustName)) continue;
    if (invoice.InvPaidDate != kNoDate) continue;
    // The invoices of one customer mostly follow each other: the line of the last one first.
    if (aged.customers.empty() || invoice.InvCustNumber != lastNumber) {
      auto [at, added] = lineOf.try_emplace(invoice.InvCustNumber, aged.customers.size());
      if (added) aged.customers.push_back(NewCustomer(invoice));  // reads CustomerBuffer only
      lastNumber = invoice.InvCustNumber;
      lastLine = at->second;
    }
    const int band = AgeBand(InvoiceAge(InvoiceBuffer.InvDate, day));
    // Taken only after the push_back above, which may move the lines in memory.
    AgedCustomer& line = aged.customers[lastLine];
    line.bands[band] += InvoiceBuffer.InvTotal;
    line.total += InvoiceBuffer.InvTotal;
    ++line.invoices;
    aged.bands[band] += InvoiceBuffer.InvTotal;
    aged.total += InvoiceBuffer.InvTotal;
    ++aged.invoices;
  }
  if (walk.Damaged()) aged.damagedIndex = walk.FileName();
  return aged;
}

void SortByOver90(std::vector<AgedCustomer>& customers) {
  std::stable_sort(customers.begin(), customers.end(),
                   [](const AgedCustomer& a, const AgedCustomer& b) { return a.bands[3] > b.bands[3]; });
}

}  // namespace store::lists

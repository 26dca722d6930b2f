/*
 * Converts an invoice between its struct and its 804 bytes in the file. Encoder and decoder walk
 * the fields in the same order and take their places from the same constants and helpers, so both
 * must be changed together when a field changes. Repeated fields are reached by a start plus a
 * multiple of their size. Values pass through as they stand: nothing is summed or checked against
 * another field here.
 */
#include "store/records/invoice_record.h"

#include "store/records/record_bytes.h"

namespace store {
namespace {

// In these three helpers k counts from 0, while the tables in the header count from 1. The last
// comment, k = 4, starts at 60 + 50 x 4 = 260 and ends at 310, where the items begin.
size_t CommentAt(int k) { return invoice_at::InvComment + kInvCommentWidth * static_cast<size_t>(k); }
size_t ItemAt(int k) { return invoice_at::InvItem + kInvItemSize * static_cast<size_t>(k); }
size_t CatTotalAt(int k) { return invoice_at::InvCatTotal + 4 * static_cast<size_t>(k); }

}  // namespace

InvoiceRecord BlankInvoiceRecord() {
  // The numbers are 0 from the member defaults; only the texts need filling. At full width they
  // compare equal to decoded blank texts, since the record's == counts trailing blanks.
  InvoiceRecord record;
  record.InvCustName.assign(kInvCustNameWidth, ' ');
  record.InvReference.assign(kInvReferenceWidth, ' ');
  for (std::string& comment : record.InvComment) comment.assign(kInvCommentWidth, ' ');
  for (InvoiceItem& item : record.InvItem) item.ItemDesc.assign(kItemDescWidth, ' ');
  return record;
}

InvoiceBytes EncodeInvoiceRecord(const InvoiceRecord& record) {
  InvoiceBytes bytes{};
  record_bytes::Writer out(bytes);
  out.Int32(invoice_at::InvNumber, record.InvNumber);
  out.Int16(invoice_at::InvEmployee, record.InvEmployee);
  out.Int32(invoice_at::InvCustNumber, record.InvCustNumber);
  out.Text(invoice_at::InvCustName, kInvCustNameWidth, record.InvCustName);
  out.Int32(invoice_at::InvDate, record.InvDate);
  out.Int32(invoice_at::InvPaidDate, record.InvPaidDate);
  out.Text(invoice_at::InvReference, kInvReferenceWidth, record.InvReference);
  for (int k = 0; k < kInvoiceComments; ++k) {
    out.Text(CommentAt(k), kInvCommentWidth, record.InvComment[static_cast<size_t>(k)]);
  }
  for (int k = 0; k < kInvoiceItems; ++k) {
    const InvoiceItem& item = record.InvItem[static_cast<size_t>(k)];
    // The fixed steps from here are the places within an item: 2 + 30 = 32, then 36 and 38, ending
    // at 42, the size of an item.
    size_t at = ItemAt(k);
    out.Int16(at, item.ItemQuant);
    out.Text(at + 2, kItemDescWidth, item.ItemDesc);
    out.Int32(at + 32, item.ItemPrice);
    out.Int16(at + 36, item.ItemCat);
    out.Int32(at + 38, item.ItemTotal);
  }
  for (int k = 0; k < 10; ++k) out.Int32(CatTotalAt(k), record.InvCatTotal[static_cast<size_t>(k)]);
  // Written as the record holds it. BuildInvoiceFields is what brings it in line with the category
  // amounts.
  out.Int32(invoice_at::InvSubtotal, record.InvSubtotal);
  out.Int32(invoice_at::InvCat11Total, record.InvCat11Total);
  out.Int32(invoice_at::InvCat12Total, record.InvCat12Total);
  out.Float(invoice_at::InvTaxRate, record.InvTaxRate);
  out.Int32(invoice_at::InvTax, record.InvTax);
  out.Int32(invoice_at::InvTotal, record.InvTotal);
  out.Int16(invoice_at::InvTerms, record.InvTerms);
  out.Int32(invoice_at::InvSpare1, record.InvSpare1);
  out.Int32(invoice_at::InvSpare2, record.InvSpare2);
  return bytes;
}

InvoiceRecord DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize> bytes) {
  InvoiceRecord record;
  DecodeInvoiceRecord(bytes, record);
  return record;
}

// Every member is assigned, so a record used again keeps nothing of the invoice before it. A
// member added to the struct must be read here too, or it would carry over from one invoice to the
// next.
void DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize> bytes, InvoiceRecord& record) {
  record_bytes::Reader in(bytes);
  record.InvNumber = in.Int32(invoice_at::InvNumber);
  record.InvEmployee = in.Int16(invoice_at::InvEmployee);
  record.InvCustNumber = in.Int32(invoice_at::InvCustNumber);
  in.TextInto(invoice_at::InvCustName, kInvCustNameWidth, record.InvCustName);
  record.InvDate = in.Int32(invoice_at::InvDate);
  record.InvPaidDate = in.Int32(invoice_at::InvPaidDate);
  in.TextInto(invoice_at::InvReference, kInvReferenceWidth, record.InvReference);
  for (int k = 0; k < kInvoiceComments; ++k) in.TextInto(CommentAt(k), kInvCommentWidth, record.InvComment[static_cast<size_t>(k)]);
  for (int k = 0; k < kInvoiceItems; ++k) {
    InvoiceItem& item = record.InvItem[static_cast<size_t>(k)];
    size_t at = ItemAt(k);
    item.ItemQuant = in.Int16(at);
    in.TextInto(at + 2, kItemDescWidth, item.ItemDesc);
    item.ItemPrice = in.Int32(at + 32);
    item.ItemCat = in.Int16(at + 36);
    item.ItemTotal = in.Int32(at + 38);
  }
  for (int k = 0; k < 10; ++k) record.InvCatTotal[static_cast<size_t>(k)] = in.Int32(CatTotalAt(k));
  record.InvSubtotal = in.Int32(invoice_at::InvSubtotal);
  record.InvCat11Total = in.Int32(invoice_at::InvCat11Total);
  record.InvCat12Total = in.Int32(invoice_at::InvCat12Total);
  record.InvTaxRate = in.Float(invoice_at::InvTaxRate);
  record.InvTax = in.Int32(invoice_at::InvTax);
  record.InvTotal = in.Int32(invoice_at::InvTotal);
  record.InvTerms = in.Int16(invoice_at::InvTerms);
  // Kept so that an invoice read and written again does not lose the two spare numbers.
  record.InvSpare1 = in.Int32(invoice_at::InvSpare1);
  record.InvSpare2 = in.Int32(invoice_at::InvSpare2);
}

}  // namespace store

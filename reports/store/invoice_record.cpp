/*
 * Converts an invoice between InvoiceRecord and its fixed 804-byte form in the file.
 * EncodeInvoiceRecord and DecodeInvoiceRecord go through the same offsets in the same order, so a
 * field moved or resized in one must be changed in the other too, and in the income summary, which
 * keeps its own copy of some offsets.
 */
#include "reports/store/invoice_record.h"

#include "reports/store/record_bytes.h"

namespace store {
namespace {

constexpr size_t kCommentsAt = 60;
constexpr size_t kCommentWidth = 50;
constexpr size_t kItemsAt = 310;
constexpr size_t kItemSize = 42;
constexpr size_t kDescWidth = 30;
constexpr size_t kCatTotalsAt = 730;

// k counts from 0: comment 1 starts at 60 + 50 = 110, and item 2 at 310 + 2 * 42 = 394.
size_t CommentAt(int k) { return kCommentsAt + kCommentWidth * static_cast<size_t>(k); }
size_t ItemAt(int k) { return kItemsAt + kItemSize * static_cast<size_t>(k); }

}  // namespace

// Texts get their full stored width in blanks; the numbers keep the initial values that
// InvoiceRecord gives them.
InvoiceRecord BlankInvoiceRecord() {
  InvoiceRecord record;
  record.InvCustName.assign(30, ' ');
  record.InvReference.assign(12, ' ');
  for (std::string& comment : record.InvComment) comment.assign(kCommentWidth, ' ');
  for (InvoiceItem& item : record.InvItem) item.ItemDesc.assign(kDescWidth, ' ');
  return record;
}

// The fields follow one another without gaps from 0 to 803, so a wider field would run into the
// next one.
InvoiceBytes EncodeInvoiceRecord(const InvoiceRecord& record) {
  InvoiceBytes bytes{};
  record_bytes::Writer out(bytes);
  out.Int32(0, record.InvNumber);
  out.Int16(4, record.InvEmployee);
  out.Int32(6, record.InvCustNumber);
  out.Text(10, 30, record.InvCustName);
  out.Int32(40, record.InvDate);
  out.Int32(44, record.InvPaidDate);
  out.Text(48, 12, record.InvReference);
  for (int k = 0; k < kInvoiceComments; ++k) {
    out.Text(CommentAt(k), kCommentWidth, record.InvComment[static_cast<size_t>(k)]);
  }
  for (int k = 0; k < kInvoiceItems; ++k) {
    const InvoiceItem& item = record.InvItem[static_cast<size_t>(k)];
    // An item's 42 bytes are quantity 2, description 30, price 4, category 2 and total 4, which
    // gives the offsets 0, 2, 32, 36 and 38.
    size_t at = ItemAt(k);
    out.Int16(at, item.ItemQuant);
    out.Text(at + 2, kDescWidth, item.ItemDesc);
    out.Int32(at + 32, item.ItemPrice);
    out.Int16(at + 36, item.ItemCat);
    out.Int32(at + 38, item.ItemTotal);
  }
  // Entry 0 is category 1 at 730 and entry 9 is category 10 at 766, ending just before the
  // subtotal.
  for (int k = 0; k < 10; ++k) out.Int32(kCatTotalsAt + 4 * static_cast<size_t>(k), record.InvCatTotal[static_cast<size_t>(k)]);
  out.Int32(770, record.InvSubtotal);
  out.Int32(774, record.InvCat11Total);
  out.Int32(778, record.InvCat12Total);
  out.Float(782, record.InvTaxRate);
  out.Int32(786, record.InvTax);
  out.Int32(790, record.InvTotal);
  out.Int16(794, record.InvTerms);
  out.Int32(796, record.InvSpare1);
  out.Int32(800, record.InvSpare2);
  return bytes;
}

// The span's fixed size makes the caller supply a whole record. Totals and tax are taken as
// stored, not worked out again from the items.
InvoiceRecord DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize> bytes) {
  record_bytes::Reader in(bytes);
  InvoiceRecord record;
  record.InvNumber = in.Int32(0);
  record.InvEmployee = in.Int16(4);
  record.InvCustNumber = in.Int32(6);
  record.InvCustName = in.Text(10, 30);
  record.InvDate = in.Int32(40);
  record.InvPaidDate = in.Int32(44);
  record.InvReference = in.Text(48, 12);
  for (int k = 0; k < kInvoiceComments; ++k) record.InvComment[static_cast<size_t>(k)] = in.Text(CommentAt(k), kCommentWidth);
  for (int k = 0; k < kInvoiceItems; ++k) {
    InvoiceItem& item = record.InvItem[static_cast<size_t>(k)];
    size_t at = ItemAt(k);
    item.ItemQuant = in.Int16(at);
    item.ItemDesc = in.Text(at + 2, kDescWidth);
    item.ItemPrice = in.Int32(at + 32);
    item.ItemCat = in.Int16(at + 36);
    item.ItemTotal = in.Int32(at + 38);
  }
  for (int k = 0; k < 10; ++k) record.InvCatTotal[static_cast<size_t>(k)] = in.Int32(kCatTotalsAt + 4 * static_cast<size_t>(k));
  record.InvSubtotal = in.Int32(770);
  record.InvCat11Total = in.Int32(774);
  record.InvCat12Total = in.Int32(778);
  record.InvTaxRate = in.Float(782);
  record.InvTax = in.Int32(786);
  record.InvTotal = in.Int32(790);
  record.InvTerms = in.Int16(794);
  record.InvSpare1 = in.Int32(796);
  record.InvSpare2 = in.Int32(800);
  return record;
}

}  // namespace store

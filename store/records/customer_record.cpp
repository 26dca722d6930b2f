/*
 * Converts a customer between its struct and its 268 bytes in the file. The texts go through one
 * table of offsets and widths, which encoding, decoding and the blank record share, so a change
 * there reaches all three. The numbers have their offsets written out in both the encoder and the
 * decoder, and these must be changed together or a saved record reads back wrong.
 */
#include "store/records/customer_record.h"

#include "store/records/record_bytes.h"

namespace store {
namespace {

// The text fields: offset, width and member, in file order.
struct TextField {
  size_t offset;
  size_t width;
  std::string CustomerRecord::*member;
};
// The gaps at 169 to 174 and 181 to 186 belong to the area codes and telephones. The last text
// ends at 193 + 67 = 260, where the reserved bytes start.
const TextField kTexts[] = {
    {12, 30, &CustomerRecord::CustLastName}, {42, 20, &CustomerRecord::CustFirstName},
    {62, 30, &CustomerRecord::CustAddress1}, {92, 30, &CustomerRecord::CustAddress2},
    {122, 20, &CustomerRecord::CustCity},    {142, 2, &CustomerRecord::CustState},
    {144, 10, &CustomerRecord::CustZip},     {154, 15, &CustomerRecord::CustAddress3},
    {175, 6, &CustomerRecord::CustExt1},     {187, 6, &CustomerRecord::CustExt2},
    {193, 67, &CustomerRecord::CustComment},
};

}  // namespace

CustomerRecord BlankCustomerRecord() {
  CustomerRecord record;
  for (const TextField& field : kTexts) (record.*field.member).assign(field.width, ' ');
  return record;
}

CustomerBytes EncodeCustomerRecord(const CustomerRecord& record) {
  CustomerBytes bytes{};
  record_bytes::Writer out(bytes);
  out.Int32(0, record.CustNumber);
  out.Int32(4, record.CustLastSale);
  out.Int32(8, record.CustTotalBusiness);
  for (const TextField& field : kTexts) out.Text(field.offset, field.width, record.*field.member);
  out.Int16(169, record.CustArea1);
  out.Int32(171, record.CustPhone1);
  out.Int16(181, record.CustArea2);
  out.Int32(183, record.CustPhone2);
  // Carried over from decoding, so that re-writing a customer does not wipe these bytes.
  out.Raw(260, record.reserved);
  return bytes;
}

CustomerRecord DecodeCustomerRecord(std::span<const uint8_t, kCustomerRecordSize> bytes) {
  record_bytes::Reader in(bytes);
  CustomerRecord record;
  record.CustNumber = in.Int32(0);
  record.CustLastSale = in.Int32(4);
  record.CustTotalBusiness = in.Int32(8);
  for (const TextField& field : kTexts) record.*field.member = in.Text(field.offset, field.width);
  record.CustArea1 = in.Int16(169);
  record.CustPhone1 = in.Int32(171);
  record.CustArea2 = in.Int16(181);
  record.CustPhone2 = in.Int32(183);
  in.Raw(260, record.reserved);
  return record;
}

}  // namespace store

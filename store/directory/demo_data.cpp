#include "store/directory/demo_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/data_import.h"
#include "store/directory/data_setup.h"
#include "store/directory/demo_block_line.h"
#include "store/directory/demo_index_keys.h"
#include "store/directory/new_data_files.h"
#include "store/directory/new_record_file.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "store/index/btree_index.h"
#include "store/records/record_bytes.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

constexpr int32_t kFirstCustomerNumber = 101;
constexpr int32_t kFirstInvoiceNumber = 10001;
constexpr float kTaxRate = 0.05f;
constexpr int kTaxedCategories = 11;  // categories 1 to 11 carry sales tax, 12 (shipping) does not
// The record files are written under these names, the indexes beside them, and all seven take
// their places in one step.
constexpr const char* kNewCustomers = kNewCustomerFile;
constexpr const char* kNewInvoices = kNewInvoiceFile;
constexpr const char* kWhat = "making the demo records";

const char* const kLastNames[] = {
    "Anderson", "Baker",    "Bennett",  "Brooks",   "Campbell", "Carter",   "Collins",  "Cooper",  "Davis",
    "Dixon",    "Edwards",  "Evans",    "Fisher",   "Foster",   "Garcia",   "Graham",   "Hall",    "Harris",
    "Hayes",    "Hughes",   "Jackson",  "Jenkins",  "Johnson",  "Kelly",    "Kennedy",  "Lambert", "Lewis",
    "Martin",   "Mason",    "Miller",   "Mitchell", "Morgan",   "Murphy",   "Nelson",   "O'Brien", "Parker",
    "Perry",    "Peterson", "Phillips", "Porter",   "Reed",     "Reynolds", "Richards", "Roberts", "Russell",
    "Sanders",  "Schmidt",  "Scott",    "Shaw",     "Simmons",  "Smith",    "Stewart",  "Sullivan", "Taylor",
    "Thompson", "Turner",   "Walker",   "Ward",     "Watson",   "Webb",     "Wheeler",  "White",   "Williams",
    "Wilson",   "Wood",     "Wright",   "Young",    "MacDonald"};
const char* const kFirstNames[] = {"Alice",  "Andrew", "Barbara", "Brian",  "Carol",  "Charles", "Daniel", "Diane",
                                   "Donald", "Edward", "Ellen",   "Frank",  "George", "Helen",   "James",  "Janet",
                                   "John",   "Joseph", "Karen",   "Kenneth", "Linda", "Margaret", "Mark",  "Mary",
                                   "Michael", "Nancy", "Patricia", "Paul",  "Peter",  "Richard", "Robert", "Ruth",
                                   "Sandra", "Steven", "Susan",   "Thomas", "Walter", "William"};
// Business customers: the company name is the last name, the first name stays empty.
const char* const kCompanies[] = {"Riverside Builders",  "Oakwood Homes",       "Tri-County Electric",
                                  "Miller & Sons Roofing", "Greenleaf Landscaping", "Summit Plumbing",
                                  "Heritage Restorations", "Valley Farm Co-op",   "Northside Property Mgmt",
                                  "Clearwater Pools",    "Keystone Masonry",    "Lakeview Apartments"};
const char* const kStreets[] = {"Main Street", "Oak Avenue",  "Elm Street",   "Maple Drive",  "Church Street",
                                "Mill Road",   "River Road",  "Park Avenue",  "High Street",  "Walnut Lane",
                                "Cedar Court", "Spring Street", "Hillcrest Drive", "Franklin Pike", "Lincoln Way"};
struct Town {
  const char* city;
  const char* state;
  const char* zip;
  int16_t area;
};
const Town kTowns[] = {{"Riverton", "OH", "45301", 513},    {"Millbrook", "OH", "45302", 513},
                       {"Fairview", "OH", "45315", 937},    {"Springdale", "OH", "45246", 513},
                       {"Oxford", "OH", "45056", 513},      {"Lebanon", "OH", "45036", 513},
                       {"Troy", "OH", "45373", 937},        {"Richmond", "IN", "47374", 317},
                       {"Covington", "KY", "41011", 606},   {"Columbus", "OH", "43215", 614}};
const char* const kComments[] = {"Tax exempt - resale certificate on file", "Call before delivery",
                                 "Net 30 approved",                         "Prefers delivery before noon",
                                 "Contractor account",                      "Ask for the site foreman"};

struct CatalogItem {
  const char* desc;
  int32_t price;  // cents
  int16_t category;
  bool fractional;  // sold by the foot, the pound or the hour
};
// The catalogue: categories 1-10 goods, 11 labour, 12 delivery.
const CatalogItem kCatalog[] = {
    {"Claw hammer 16 oz", 1895, 1, false},        {"Tape measure 25 ft", 1249, 1, false},
    {"Hand saw 26 in", 2195, 1, false},           {"Cordless drill 12V", 8999, 1, false},
    {"Copper pipe 1/2 in (ft)", 129, 2, true},    {"PVC elbow 1 1/2 in", 89, 2, false},
    {"Ball valve 3/4 in", 1150, 2, false},        {"Faucet, kitchen", 6450, 2, false},
    {"Wire 12-2 w/ground (ft)", 38, 3, true},     {"Outlet, duplex 15A", 129, 3, false},
    {"Breaker 20A single pole", 895, 3, false},   {"Light fixture, porch", 3495, 3, false},
    {"Latex paint, white (gal)", 1899, 4, false}, {"Primer, interior (gal)", 1449, 4, false},
    {"Brush set 3 pc", 995, 4, false},            {"Roller cover 9 in", 349, 4, false},
    {"Lumber 2x4x8 fir", 289, 5, false},          {"Plywood 1/2 in 4x8", 1875, 5, false},
    {"Trim, pine (ft)", 79, 5, true},             {"Deck board 5/4x6x12", 1149, 5, false},
    {"Grass seed (lb)", 325, 6, true},            {"Mulch, bagged 2 cu ft", 349, 6, false},
    {"Garden hose 50 ft", 2295, 6, false},        {"Wheelbarrow 6 cu ft", 6995, 6, false},
    {"Wood screws #8 (lb)", 495, 7, true},        {"Nails 16d common (lb)", 119, 7, true},
    {"Anchor bolts 1/2 in", 45, 7, false},        {"Concrete mix 80 lb", 429, 8, false},
    {"Mortar mix 60 lb", 549, 8, false},          {"Brick, red common", 45, 8, false},
    {"Shingles, bundle", 2395, 9, false},         {"Roofing felt #15", 1795, 9, false},
    {"Gutter 10 ft", 849, 9, false},              {"Ladder rental (day)", 1500, 10, false},
    {"Tile saw rental (day)", 4500, 10, false},   {"Key cutting", 150, 10, false},
};
const CatalogItem kLabour = {"Installation labour (hours)", 3500, 11, true};
const CatalogItem kDelivery = {"Delivery, local", 2500, 12, false};

const char* const kInvoiceComments[] = {"Thank you for your business!", "Delivered to job site",
                                        "Customer picked up at counter", "Balance due on completion",
                                        "Special order - allow 2 weeks for the rest"};

// Day numbers of the civil calendar, for the dates of the demo years.
int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yoe = year - era * 400;
  int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int32_t DateKeyOfDay(int64_t days) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = yoe + era * 400 + (month <= 2);
  return static_cast<int32_t>(year * 10000 + month * 100 + day);
}

// Blocks of invoice records go from the maker to the writer 2,048 records at a time, at most four
// blocks round.
constexpr int kBlockRecords = 2048;
constexpr size_t kBlocks = 4;
// The threads that put the invoices' name keys in order.
constexpr unsigned kSortThreads = 4;
// Where the customer totals that follow the invoices lie in the 268 bytes (customer_record.h).
constexpr size_t kCustLastSaleAt = 4;
constexpr size_t kCustTotalBusinessAt = 8;

// What an invoice takes from its customer, and what the customer record takes from its invoices.
struct DemoCustomer {
  std::array<uint8_t, kInvCustNameWidth> invoiceName{};  // InvCustName as the customer's invoices hold it
  int32_t number = 0;
  uint32_t keySource = 0;  // of the invoices' name keys
  bool business = false;   // no first name: the invoices may carry a purchase order
  bool exempt = false;     // pays no sales tax
  int32_t totalBusiness = 0;
  int32_t lastSale = kNoDate;
};

// The sums of one invoice's lines.
struct InvoiceSums {
  std::array<int32_t, 10> categories{};
  int32_t labour = 0;    // category 11
  int32_t delivery = 0;  // category 12
  int64_t taxable = 0;
};

// The demo records are made on a thread of their own (the maker), in the same order and from the
// same draws of the random numbers as ever, while this thread writes them; every call on the
// platform is made on this thread. The maker also gathers the index keys as it makes the records
// and puts them in order once the last one is made, while the new files are forced to disk.
class Demo {
 public:
  Demo(const DemoOptions& options, const ProgressReport& progress)
      : options_(options),
        progress_(progress),
        random_(options.seed),
        line_(kBlocks, static_cast<size_t>(std::min(kBlockRecords, std::max(1, options.invoices))) *
                           kInvoiceRecordSize) {}
  ~Demo() {
    line_.Stop();
    if (maker_.joinable()) maker_.join();
  }
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;

  std::string Write(DemoSummary& summary) {
    MakeCustomers();
    std::string failure = WriteInvoices();
    if (failure.empty()) failure = WriteCustomers();
    if (failure.empty()) failure = WriteIndexes();
    // As an import: the new files' names on disk before the replacement list, and the replacement
    // on disk before the demo is done.
    if (failure.empty()) failure = ForceDirectory("before the new data files are put in place");
    if (failure.empty()) {
      failure = PutBuiltDataFilesInPlace();
      if (failure.empty()) failure = ForceDirectory("after the new data files were put in place");
    }
    if (!failure.empty()) {
      // The invoices may be complete when the customers fail: neither stays behind, unless a
      // standing list names them for the next start to put in place.
      std::vector<FileMove> left;
      if (ReadReplacementList(left) == ReplacementList::kNone) {
        common::FileDelete(kNewInvoices);
        common::FileDelete(kNewCustomers);
      }
      return failure;
    }
    summary = summary_;
    summary.lastCustomerNumber = kFirstCustomerNumber + options_.customers - 1;
    summary.lastInvoiceNumber = kFirstInvoiceNumber + options_.invoices - 1;
    summary.erasedCustomers = erasedCustomers_;
    return {};
  }

 private:
  // The draws are 32 bits wide: the remainder is taken in 32 bits, which is quicker.
  int Pick(int n) { return static_cast<int>(static_cast<uint32_t>(random_()) % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <typename T, size_t N>
  const T& OneOf(const T (&list)[N]) {
    return list[Pick(static_cast<int>(N))];
  }

  void MakeCustomers() {
    headerSource_ = invoiceKeys_.AddSource(NameField(EncodeInvoiceRecord(HeaderInvoiceRecord())),
                                           HeaderInvoiceRecord().InvCustNumber);
    erasedSource_ = invoiceKeys_.AddSource(NameField(EncodeInvoiceRecord(ErasedInvoice())), ErasedInvoice().InvCustNumber);
    customerRecords_.reserve(static_cast<size_t>(options_.customers + 1) * kCustomerRecordSize);
    customerKeys_.Reserve(static_cast<size_t>(options_.customers) + 1);
    AddCustomerRecord(HeaderCustomerRecord());
    for (int i = 0; i < options_.customers; ++i) {
      CustomerRecord c = BlankCustomerRecord();
      c.CustNumber = kFirstCustomerNumber + i;
      c.CustLastSale = kNoDate;
      DemoCustomer made;
      made.number = c.CustNumber;
      bool erased = i % 23 == 11;  // a few erased customers, also in a small demo
      if (erased) {
        c.CustLastName = std::string(kErasedMarker);
        ++erasedCustomers_;
      } else {
        MakeCustomer(c);
        std::string name = common::UpperCase(common::RightTrim(c.CustLastName));
        std::string first = common::UpperCase(common::RightTrim(c.CustFirstName));
        record_bytes::Writer(made.invoiceName).Text(0, kInvCustNameWidth, first.empty() ? name : name + ", " + first);
        made.keySource = invoiceKeys_.AddSource(
            std::string_view(reinterpret_cast<const char*>(made.invoiceName.data()), kInvCustNameWidth), made.number);
        made.business = c.CustFirstName.find_first_not_of(' ') == std::string::npos;
        made.exempt = c.CustComment.starts_with("Tax exempt");
        live_.push_back(i);
      }
      // Its keys from the record as made: the name key takes only the first 26 characters of
      // CustLastName, which the record keeps.
      AddCustomerRecord(c);
      customers_.push_back(made);
    }
  }

  void AddCustomerRecord(const CustomerRecord& c) {
    CustomerBytes bytes = EncodeCustomerRecord(c);
    customerRecords_.insert(customerRecords_.end(), bytes.begin(), bytes.end());
    customerKeys_.Add(c);
  }

  static std::string_view NameField(const InvoiceBytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data() + invoice_at::InvCustName), kInvCustNameWidth};
  }

  void MakeCustomer(CustomerRecord& c) {
    bool company = Chance(20);
    if (company) {
      c.CustLastName = OneOf(kCompanies);
    } else {
      c.CustLastName = OneOf(kLastNames);
      c.CustFirstName = OneOf(kFirstNames);
    }
    const Town& town = OneOf(kTowns);
    c.CustAddress1 = std::to_string(10 + Pick(4900)) + " " + OneOf(kStreets);
    if (Chance(12)) c.CustAddress2 = company ? "Attn: Accounts Payable" : "Apt. " + std::to_string(1 + Pick(40));
    c.CustCity = town.city;
    c.CustState = town.state;
    c.CustZip = town.zip;
    c.CustArea1 = town.area;
    // 555-0100 to 555-0199: numbers that belong to no one.
    c.CustPhone1 = 5550100 + Pick(100);
    if (company) {
      c.CustExt1 = std::to_string(10 + Pick(90));
      if (Chance(50)) {
        c.CustArea2 = town.area;
        c.CustPhone2 = 5550100 + Pick(100);
        c.CustExt2 = "fax";
      }
    }
    if (Chance(4)) {
      // Now and then a customer abroad, whose dialling code begins with a zero.
      c.CustArea1 = static_cast<int16_t>(-(171 + Pick(50)));
      c.CustAddress3 = "United Kingdom";
    }
    if (Chance(15)) c.CustComment = OneOf(kComments);
  }

  // Frequent customers come back more often.
  int PickCustomer() {
    double u = static_cast<double>(random_()) / 4294967296.0;
    auto at = static_cast<size_t>(u * u * static_cast<double>(live_.size()));
    return live_[std::min(at, live_.size() - 1)];
  }

  // Line `line` of the invoice whose bytes are at `out`.
  void AddLine(uint8_t* out, int line, const CatalogItem& item, InvoiceSums& sums) {
    double quantity = 0;
    if (item.fractional) {
      // 1.5, 2.5, 12.5 ... (whole and a half), or 1.25 hours of labour.
      int halves = 1 + Pick(item.category == 11 ? 12 : 60);
      quantity = halves / 2.0;
      if (item.category == 11 && Chance(20)) quantity += 0.25;
    } else {
      quantity = item.category == 12 ? 1 : 1 + Pick(Chance(70) ? 4 : 24);
    }
    auto total = static_cast<int32_t>(std::llround(quantity * item.price));
    size_t at = invoice_at::InvItem + kInvItemSize * static_cast<size_t>(line);
    record_bytes::Writer bytes(std::span<uint8_t>(out, kInvoiceRecordSize));
    bytes.Int16(at, QuantityCodeOf(quantity));
    bytes.Text(at + 2, kItemDescWidth, item.desc);
    bytes.Int32(at + 32, item.price);
    bytes.Int16(at + 36, item.category);
    bytes.Int32(at + 38, total);
    if (item.category <= 10) sums.categories[static_cast<size_t>(item.category - 1)] += total;
    if (item.category == 11) sums.labour += total;
    if (item.category == 12) sums.delivery += total;
    if (item.category <= kTaxedCategories) sums.taxable += total;
  }

  // The quantity as the file keeps it: whole, or the fractional-quantity code ("2.5" is -225: the
  // point's position, then the digits).
  static int16_t QuantityCode(double quantity) {
    if (quantity == std::floor(quantity)) return static_cast<int16_t>(quantity);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", quantity);
    std::string typed = text;
    while (typed.back() == '0') typed.pop_back();
    size_t point = typed.find('.');
    std::string digits = typed.substr(0, point) + typed.substr(point + 1);
    return static_cast<int16_t>(-std::stoi(std::to_string(point + 1) + digits));
  }
  // The same, looked up for the quantities in quarters that the invoices have.
  int16_t QuantityCodeOf(double quantity) const {
    double quarters = quantity * 4;
    if (quarters >= 0 && quarters < static_cast<double>(kQuarters) && quarters == std::floor(quarters)) {
      return quantityCodes_[static_cast<size_t>(quarters)];
    }
    return QuantityCode(quantity);
  }
  int32_t DateKey(int64_t day) const {
    int64_t at = day - firstDay_;
    return at >= 0 && at < static_cast<int64_t>(dateKeys_.size()) ? dateKeys_[static_cast<size_t>(at)]
                                                                    : DateKeyOfDay(day);
  }

  // Invoice i of the given day, seen on the last day, into the record at `out`.
  void MakeInvoice(int i, int64_t day, int64_t lastDay, uint8_t* out) {
    std::memcpy(out, blankInvoice_.data(), kInvoiceRecordSize);
    record_bytes::Writer bytes(std::span<uint8_t>(out, kInvoiceRecordSize));
    int32_t number = kFirstInvoiceNumber + i;
    bytes.Int32(invoice_at::InvNumber, number);
    int customer = PickCustomer();
    DemoCustomer& c = customers_[static_cast<size_t>(customer)];
    bytes.Int32(invoice_at::InvCustNumber, c.number);
    std::memcpy(out + invoice_at::InvCustName, c.invoiceName.data(), kInvCustNameWidth);
    bytes.Int16(invoice_at::InvEmployee, static_cast<int16_t>(Chance(5) ? 0 : 1 + Pick(5)));
    int32_t date = DateKey(day);
    bytes.Int32(invoice_at::InvDate, date);
    if (c.business && Chance(60)) {
      char reference[16] = "PO ";
      char* end = std::to_chars(reference + 3, reference + sizeof reference, 1000 + Pick(9000)).ptr;
      bytes.Text(invoice_at::InvReference, kInvReferenceWidth,
                 std::string_view(reference, static_cast<size_t>(end - reference)));
    }
    InvoiceSums sums;
    int lines = 1 + Pick(Chance(60) ? 3 : 6);
    int line = 0;
    for (; line < lines; ++line) AddLine(out, line, OneOf(kCatalog), sums);
    if (line < kInvoiceItems && Chance(15)) AddLine(out, line++, kLabour, sums);
    if (line < kInvoiceItems && Chance(25)) AddLine(out, line++, kDelivery, sums);
    for (size_t k = 0; k < sums.categories.size(); ++k) {
      bytes.Int32(invoice_at::InvCatTotal + 4 * k, sums.categories[k]);
    }
    int64_t subtotal = sums.labour + sums.delivery;
    for (int32_t amount : sums.categories) subtotal += amount;
    auto invSubtotal = static_cast<int32_t>(subtotal);
    int32_t tax = c.exempt ? 0 : static_cast<int32_t>(std::llround(static_cast<double>(sums.taxable) * kTaxRate));
    int32_t total = invSubtotal + tax;
    bytes.Int32(invoice_at::InvSubtotal, invSubtotal);
    bytes.Int32(invoice_at::InvCat11Total, sums.labour);
    bytes.Int32(invoice_at::InvCat12Total, sums.delivery);
    bytes.Float(invoice_at::InvTaxRate, c.exempt ? 0.0f : kTaxRate);
    bytes.Int32(invoice_at::InvTax, tax);
    bytes.Int32(invoice_at::InvTotal, total);
    int16_t terms = 0;
    int32_t paid = Pay(day, lastDay, terms);
    bytes.Int16(invoice_at::InvTerms, terms);
    bytes.Int32(invoice_at::InvPaidDate, paid);
    if (Chance(20)) bytes.Text(invoice_at::InvComment, kInvCommentWidth, OneOf(kInvoiceComments));
    // The customer's CustTotalBusiness (a 32-bit count of cents, which stops at the largest) and
    // CustLastSale, as every invoice saved adds to them.
    c.totalBusiness = static_cast<int32_t>(std::clamp<int64_t>(int64_t{c.totalBusiness} + total, INT32_MIN, INT32_MAX));
    c.lastSale = std::max(c.lastSale, date);
    invoiceKeys_.Add(c.keySource, number, date, paid);
    if (paid == kNoDate) ++summary_.unpaidInvoices;
  }

  // The terms and the date paid of an invoice of the given day, seen on the last day. Counter
  // sales (cash, check, card) are paid that day; on account the terms give 10, 15 or 30 days.
  int32_t Pay(int64_t day, int64_t lastDay, int16_t& terms) {
    if (Chance(35)) {
      terms = static_cast<int16_t>(1 + Pick(3));  // PAID - CASH, CHECK, CREDIT CARD
      return DateKey(day);
    }
    static constexpr int kTermDays[] = {10, 15, 30};  // NET CASH - 10, 15, 30 DAYS
    int term = Pick(3);
    terms = static_cast<int16_t>(6 + term);
    int64_t termDays = kTermDays[term];
    int64_t age = lastDay - day;
    int64_t paidDay = -1;
    if (age <= termDays) {
      // Not yet due: mostly still open.
      if (age > 0 && Chance(25)) paidDay = day + 1 + Pick(static_cast<int>(age));
    } else if (Chance(age < 183 ? 20 : 4)) {
      // Overdue and still open.
    } else if (Chance(12)) {
      // Paid late: up to six weeks after the terms, or still open when that is yet to come.
      int64_t late = day + termDays + 1 + Pick(42);
      if (late <= lastDay) paidDay = late;
    } else {
      paidDay = day + 1 + Pick(static_cast<int>(termDays));
    }
    return paidDay >= 0 ? DateKey(paidDay) : kNoDate;
  }

  static InvoiceRecord ErasedInvoice() {
    InvoiceRecord inv = BlankInvoiceRecord();
    inv.InvCustName = std::string(kErasedMarker);
    inv.InvCustNumber = -1;
    inv.InvDate = kNoDate;
    inv.InvPaidDate = kNoDate;
    return inv;
  }

  // The maker: every invoice record in blocks for the writer, then the index keys in order.
  void MakeRecordsAndKeys() {
    bool whole = false;
    try {
      whole = MakeInvoices();
    } catch (...) {
      makeFailure_ = std::current_exception();
    }
    line_.Close();
    if (!whole) return;
    try {
      invoiceKeys_.MakeNumberEntries();
      customerKeys_.MakeEntries();
      invoiceKeys_.MakeNameEntries(std::clamp(std::thread::hardware_concurrency(), 1u, kSortThreads));
    } catch (...) {
      keysFailure_ = std::current_exception();
    }
  }

  // False when the writer stopped first.
  bool MakeInvoices() {
    for (int k = 0; k < kQuarters; ++k) quantityCodes_[static_cast<size_t>(k)] = QuantityCode(k / 4.0);
    blankInvoice_ = EncodeInvoiceRecord(BlankInvoiceRecord());
    InvoiceBytes erased = EncodeInvoiceRecord(ErasedInvoice());
    // The three years up to the last day: from the day after the same day three years before.
    int year = options_.today / 10000, month = options_.today / 100 % 100, date = options_.today % 100;
    int64_t lastDay = DaysFromCivil(year, month, date);
    int64_t firstDay = DaysFromCivil(year - 3, month, month == 2 && date == 29 ? 28 : date) + 1;
    firstDay_ = firstDay;
    for (int64_t day = firstDay; day <= lastDay; ++day) dateKeys_.push_back(DateKeyOfDay(day));
    std::optional<RecordBlock> block;
    for (int i = 0; i < options_.invoices; ++i) {
      if (!block || block->used == block->bytes.size()) {
        if (block) line_.PutFilled(std::move(*block));
        block = line_.TakeEmpty();
        if (!block) return false;
      }
      int64_t day = firstDay + (lastDay - firstDay) * i / std::max(1, options_.invoices - 1);
      if (i == 0) summary_.firstInvoiceDate = DateKey(day);
      summary_.lastInvoiceDate = DateKey(day);
      uint8_t* out = block->bytes.data() + block->used;
      block->used += kInvoiceRecordSize;
      if (live_.empty() || (i > 5 && Chance(2))) {
        std::memcpy(out, erased.data(), kInvoiceRecordSize);
        invoiceKeys_.Add(erasedSource_, ErasedInvoice().InvNumber, kNoDate, kNoDate);
        ++summary_.erasedInvoices;
      } else {
        MakeInvoice(i, day, lastDay, out);
      }
    }
    if (block && block->used > 0) line_.PutFilled(std::move(*block));
    return true;
  }

  std::string WriteInvoices() {
    RecordFileWriter out(kNewInvoices);
    if (!out.ok()) return std::string("cannot create ") + kNewInvoices;
    InvoiceRecord headerRecord = HeaderInvoiceRecord();
    out.Write(EncodeInvoiceRecord(headerRecord));
    invoiceKeys_.Reserve(static_cast<size_t>(options_.invoices) + 1);
    invoiceKeys_.Add(headerSource_, headerRecord.InvNumber, headerRecord.InvDate, headerRecord.InvPaidDate);
    maker_ = std::thread([this] { MakeRecordsAndKeys(); });
    int64_t written = 0;
    while (std::optional<RecordBlock> block = line_.TakeFilled()) {
      out.Write(std::span<const uint8_t>(block->bytes.data(), block->used));
      int64_t before = written;
      written += static_cast<int64_t>(block->used / kInvoiceRecordSize);
      line_.PutEmpty(std::move(*block));
      // A failed write stops the maker, which this program waits for on its way out.
      if (!out.ok()) {
        line_.Stop();
        return std::string("cannot write ") + kNewInvoices;
      }
      if (progress_ && written / kRecordsPerReport != before / kRecordsPerReport) {
        progress_(kWhat, written, options_.invoices);
      }
    }
    // The maker has closed the line: what it threw before is there to be seen.
    line_.Release();
    if (makeFailure_) {
      maker_.join();
      std::rethrow_exception(makeFailure_);
    }
    return out.Finish() ? "" : std::string("cannot write ") + kNewInvoices;
  }

  std::string WriteCustomers() {
    RecordFileWriter out(kNewCustomers);
    if (!out.ok()) return std::string("cannot create ") + kNewCustomers;
    for (size_t i = 0; i < customers_.size(); ++i) {
      std::span<uint8_t> record(customerRecords_.data() + (i + 1) * kCustomerRecordSize, kCustomerRecordSize);
      record_bytes::Writer bytes(record);
      bytes.Int32(kCustLastSaleAt, customers_[i].lastSale);
      bytes.Int32(kCustTotalBusinessAt, customers_[i].totalBusiness);
    }
    constexpr size_t kBlockBytes = size_t{kBlockRecords} * kCustomerRecordSize;
    for (size_t at = 0; at < customerRecords_.size(); at += kBlockBytes) {
      out.Write(std::span<const uint8_t>(customerRecords_).subspan(at, std::min(kBlockBytes, customerRecords_.size() - at)));
    }
    customerRecords_ = {};
    return out.Finish() ? "" : std::string("cannot write ") + kNewCustomers;
  }

  // The five indexes from their keys, each built beside the one it replaces and forced to disk.
  std::string WriteIndexes() {
    maker_.join();
    if (keysFailure_) std::rethrow_exception(keysFailure_);
    struct Built {
      const char* name;
      int keyLength;
      std::span<const uint8_t> entries;
    };
    const Built built[] = {
        {kCustNameFile, kNameKeyLength, EntryBytes(customerKeys_.names)},
        {kCustNumbFile, kNumberKeyLength, EntryBytes(customerKeys_.numbers)},
        {kInvNameFile, kNameKeyLength, EntryBytes(invoiceKeys_.names)},
        {kInvNumbFile, kNumberKeyLength, EntryBytes(invoiceKeys_.numbers)},
        {kAccRecFile, kNameKeyLength, EntryBytes(invoiceKeys_.receivables)},
    };
    constexpr auto kIndexes = static_cast<int64_t>(std::size(built));
    for (int64_t i = 0; i < kIndexes; ++i) {
      const Built& index = built[i];
      std::string temporary = NewIndexFileName(index.name);
      common::FileDelete(temporary);
      IndexFile file;
      int code = IndexCreate(file, temporary, index.keyLength, kIndexOrder, kIndexPathDepth);
      if (code == kIndexOk) code = IndexBuild(file, index.entries);
      if (code == kIndexOk && IndexFlush(file) != 0) code = kGeneralIoError;
      if (IndexClose(file) != 0 && code == kIndexOk) code = kGeneralIoError;
      if (code != kIndexOk) {
        for (int64_t made = 0; made <= i; ++made) common::FileDelete(NewIndexFileName(built[made].name));
        return "cannot write " + temporary + " (index result " + std::to_string(code) + ")";
      }
      if (progress_) progress_(kIndexWhat, i + 1, kIndexes);
    }
    return {};
  }

  static constexpr int kQuarters = 128;
  static constexpr const char* kIndexWhat = "building the demo indexes";

  DemoOptions options_;
  ProgressReport progress_;
  std::mt19937 random_;
  std::vector<DemoCustomer> customers_;
  std::vector<uint8_t> customerRecords_;  // CUSTOMER.REC, the header record first
  std::vector<int> live_;
  int erasedCustomers_ = 0;
  DemoSummary summary_;
  DemoInvoiceKeys invoiceKeys_;
  DemoCustomerKeys customerKeys_;
  uint32_t headerSource_ = 0;
  uint32_t erasedSource_ = 0;
  // The maker's: a cleared record, the quantity codes, the date of each day of the demo's years.
  InvoiceBytes blankInvoice_{};
  std::array<int16_t, kQuarters> quantityCodes_{};
  std::vector<int32_t> dateKeys_;
  int64_t firstDay_ = 0;
  // What the maker threw while it made the records (seen once it has closed the line), and while it
  // put the keys in order (seen once it has ended).
  std::exception_ptr makeFailure_;
  std::exception_ptr keysFailure_;
  BlockLine line_;
  std::thread maker_;
};

}  // namespace

std::string WriteDemoRecords(const DemoOptions& options, DemoSummary& summary, const ProgressReport& progress) {
  summary = DemoSummary{};
  if (options.customers < 1 || options.customers > kMaxDemoCustomers || options.invoices < 0 ||
      options.invoices > kMaxDemoInvoices) {
    return "the demo holds 1 to " + std::to_string(kMaxDemoCustomers) + " customers and 0 to " +
           std::to_string(kMaxDemoInvoices) + " invoices";
  }
  if (options.today < kFirstDemoDay || options.today > kLastDemoDay ||
      DateKeyOfDay(DaysFromCivil(options.today / 10000, options.today / 100 % 100, options.today % 100)) !=
          options.today) {
    return "the demo's last day " + std::to_string(options.today) + " is not a date from " +
           std::to_string(kFirstDemoDay) + " to " + std::to_string(kLastDemoDay);
  }
  return Demo(options, progress).Write(summary);
}

const std::array<std::string, 6>& DemoCompanyHeaderLines() {
  static const std::array<std::string, 6> lines = {
      "BLUE RIVER BUILDERS' SUPPLY",      "Hardware - Lumber - Tools - Contractor Service",
      "1450 Commerce Drive",              "Riverton, OH  45301",
      "Telephone (513) 555-0142",         "Fax (513) 555-0143",
  };
  return lines;
}

const std::array<std::string, 12>& DemoCategoryNames() {
  static const std::array<std::string, 12> names = {"HAND TOOLS", "PLUMBING", "ELECTRICAL", "PAINT",
                                                    "LUMBER",     "GARDEN",   "FASTENERS",  "MASONRY",
                                                    "ROOFING",    "RENTALS",  "LABOR CHRGS", "SHIPPING"};
  return names;
}

}  // namespace store

#include "store/directory/demo_data.h"

#include <cmath>
#include <random>
#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "store/directory/new_data_files.h"
#include "store/directory/replace_files.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"

namespace store {
namespace {

constexpr int32_t kFirstCustomerNumber = 101;
constexpr int32_t kFirstInvoiceNumber = 10001;
constexpr float kTaxRate = 0.05f;
constexpr int kTaxedCategories = 11;  // categories 1 to 11 carry sales tax, 12 (shipping) does not
constexpr int kRecordsPerWrite = 256;
// The record files are written under these names, the indexes are built from them, and all seven
// take their places in one step.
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

class Demo {
 public:
  Demo(const DemoOptions& options, const ProgressReport& progress)
      : options_(options), progress_(progress), random_(options.seed) {}

  std::string Write(DemoSummary& summary) {
    MakeCustomers();
    std::string failure = WriteInvoices(summary);
    if (failure.empty()) failure = WriteCustomers();
    if (failure.empty()) {
      BuildOptions how;
      how.progress = progress_;
      failure = PutNewDataFilesInPlace(how);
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
    summary.lastCustomerNumber = kFirstCustomerNumber + options_.customers - 1;
    summary.lastInvoiceNumber = kFirstInvoiceNumber + options_.invoices - 1;
    summary.erasedCustomers = erasedCustomers_;
    return {};
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <typename T, size_t N>
  const T& OneOf(const T (&list)[N]) {
    return list[Pick(static_cast<int>(N))];
  }

  void MakeCustomers() {
    for (int i = 0; i < options_.customers; ++i) {
      CustomerRecord c = BlankCustomerRecord();
      c.CustNumber = kFirstCustomerNumber + i;
      c.CustLastSale = kNoDate;
      bool erased = i % 23 == 11;  // a few erased customers, also in a small demo
      if (erased) {
        c.CustLastName = std::string(kErasedMarker);
        exempt_.push_back(false);
        ++erasedCustomers_;
      } else {
        MakeCustomer(c);
        live_.push_back(i);
      }
      customers_.push_back(c);
    }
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
    exempt_.push_back(c.CustComment.starts_with("Tax exempt"));
  }

  // Frequent customers come back more often.
  int PickCustomer() {
    double u = static_cast<double>(random_()) / 4294967296.0;
    auto at = static_cast<size_t>(u * u * static_cast<double>(live_.size()));
    return live_[std::min(at, live_.size() - 1)];
  }

  void AddLine(InvoiceRecord& inv, int line, const CatalogItem& item) {
    InvoiceItem& it = inv.InvItem[static_cast<size_t>(line)];
    it.ItemDesc = item.desc;
    it.ItemPrice = item.price;
    it.ItemCat = item.category;
    double quantity = 0;
    if (item.fractional) {
      // 1.5, 2.5, 12.5 ... (whole and a half), or 1.25 hours of labour.
      int halves = 1 + Pick(item.category == 11 ? 12 : 60);
      quantity = halves / 2.0;
      if (item.category == 11 && Chance(20)) quantity += 0.25;
    } else {
      quantity = item.category == 12 ? 1 : 1 + Pick(Chance(70) ? 4 : 24);
    }
    it.ItemQuant = QuantityCode(quantity);
    it.ItemTotal = static_cast<int32_t>(std::llround(quantity * item.price));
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

  InvoiceRecord MakeInvoice(int i, int64_t day, int64_t lastDay) {
    InvoiceRecord inv = BlankInvoiceRecord();
    inv.InvNumber = kFirstInvoiceNumber + i;
    int customer = PickCustomer();
    CustomerRecord& c = customers_[static_cast<size_t>(customer)];
    inv.InvCustNumber = c.CustNumber;
    std::string name = common::UpperCase(common::RightTrim(c.CustLastName));
    std::string first = common::UpperCase(common::RightTrim(c.CustFirstName));
    inv.InvCustName = first.empty() ? name : name + ", " + first;
    inv.InvEmployee = static_cast<int16_t>(Chance(5) ? 0 : 1 + Pick(5));
    inv.InvDate = DateKeyOfDay(day);
    if (c.CustFirstName.find_first_not_of(' ') == std::string::npos && Chance(60)) {
      inv.InvReference = "PO " + std::to_string(1000 + Pick(9000));
    }
    int lines = 1 + Pick(Chance(60) ? 3 : 6);
    int line = 0;
    for (; line < lines; ++line) AddLine(inv, line, OneOf(kCatalog));
    if (line < kInvoiceItems && Chance(15)) AddLine(inv, line++, kLabour);
    if (line < kInvoiceItems && Chance(25)) AddLine(inv, line++, kDelivery);
    int64_t taxable = 0;
    for (const InvoiceItem& it : inv.InvItem) {
      if (it.ItemCat >= 1 && it.ItemCat <= 10) inv.InvCatTotal[static_cast<size_t>(it.ItemCat - 1)] += it.ItemTotal;
      if (it.ItemCat == 11) inv.InvCat11Total += it.ItemTotal;
      if (it.ItemCat == 12) inv.InvCat12Total += it.ItemTotal;
      if (it.ItemCat >= 1 && it.ItemCat <= kTaxedCategories) taxable += it.ItemTotal;
    }
    int64_t subtotal = inv.InvCat11Total + inv.InvCat12Total;
    for (int32_t amount : inv.InvCatTotal) subtotal += amount;
    inv.InvSubtotal = static_cast<int32_t>(subtotal);
    bool exempt = exempt_[static_cast<size_t>(customer)];
    inv.InvTaxRate = exempt ? 0.0f : kTaxRate;
    inv.InvTax = exempt ? 0 : static_cast<int32_t>(std::llround(static_cast<double>(taxable) * kTaxRate));
    inv.InvTotal = inv.InvSubtotal + inv.InvTax;
    Pay(inv, day, lastDay);
    if (Chance(20)) inv.InvComment[0] = OneOf(kInvoiceComments);
    AddInvoiceToCustomer(c, inv);
    return inv;
  }

  // The terms and the payment of an invoice of the given day, seen on the last day. Counter sales
  // (cash, check, card) are paid that day; on account the terms give 10, 15 or 30 days.
  void Pay(InvoiceRecord& inv, int64_t day, int64_t lastDay) {
    inv.InvPaidDate = kNoDate;
    if (Chance(35)) {
      inv.InvTerms = static_cast<int16_t>(1 + Pick(3));  // PAID - CASH, CHECK, CREDIT CARD
      inv.InvPaidDate = DateKeyOfDay(day);
      return;
    }
    static constexpr int kTermDays[] = {10, 15, 30};  // NET CASH - 10, 15, 30 DAYS
    int terms = Pick(3);
    inv.InvTerms = static_cast<int16_t>(6 + terms);
    int64_t termDays = kTermDays[terms];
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
    if (paidDay >= 0) inv.InvPaidDate = DateKeyOfDay(paidDay);
  }

  static InvoiceRecord ErasedInvoice() {
    InvoiceRecord inv = BlankInvoiceRecord();
    inv.InvCustName = std::string(kErasedMarker);
    inv.InvCustNumber = -1;
    inv.InvDate = kNoDate;
    inv.InvPaidDate = kNoDate;
    return inv;
  }

  std::string WriteInvoices(DemoSummary& summary) {
    RecordWriter out(kNewInvoices);
    if (!out.ok()) return std::string("cannot create ") + kNewInvoices;
    out.Add(EncodeInvoiceRecord(HeaderInvoiceRecord()));
    // The three years up to the last day: from the day after the same day three years before.
    int year = options_.today / 10000, month = options_.today / 100 % 100, date = options_.today % 100;
    int64_t lastDay = DaysFromCivil(year, month, date);
    int64_t firstDay = DaysFromCivil(year - 3, month, month == 2 && date == 29 ? 28 : date) + 1;
    for (int i = 0; i < options_.invoices; ++i) {
      int64_t day = firstDay + (lastDay - firstDay) * i / std::max(1, options_.invoices - 1);
      if (i == 0) summary.firstInvoiceDate = DateKeyOfDay(day);
      summary.lastInvoiceDate = DateKeyOfDay(day);
      InvoiceRecord inv;
      if (live_.empty() || (i > 5 && Chance(2))) {
        inv = ErasedInvoice();
        ++summary.erasedInvoices;
      } else {
        inv = MakeInvoice(i, day, lastDay);
        if (inv.InvPaidDate == kNoDate) ++summary.unpaidInvoices;
      }
      out.Add(EncodeInvoiceRecord(inv));
      if ((i + 1) % kRecordsPerReport == 0 && progress_) progress_(kWhat, i + 1, options_.invoices);
    }
    return out.Finish() ? "" : std::string("cannot write ") + kNewInvoices;
  }

  std::string WriteCustomers() {
    RecordWriter out(kNewCustomers);
    if (!out.ok()) return std::string("cannot create ") + kNewCustomers;
    out.Add(EncodeCustomerRecord(HeaderCustomerRecord()));
    for (const CustomerRecord& c : customers_) out.Add(EncodeCustomerRecord(c));
    return out.Finish() ? "" : std::string("cannot write ") + kNewCustomers;
  }

  // A record file written in blocks, flushed at the end.
  class RecordWriter {
   public:
    explicit RecordWriter(const char* name) : name_(name) {
      common::FileDelete(name);
      ok_ = common::FileCreate(name, 0, handle_) == 0;
    }
    ~RecordWriter() {
      if (handle_ >= 0) {
        common::FileClose(handle_);
        if (!finished_) common::FileDelete(name_);
      }
    }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;
    bool ok() const { return ok_; }
    template <size_t N>
    void Add(const std::array<uint8_t, N>& bytes) {
      pending_.insert(pending_.end(), bytes.begin(), bytes.end());
      if (pending_.size() >= N * kRecordsPerWrite) Drain();
    }
    bool Finish() {
      Drain();
      if (ok_ && common::FileFlush(handle_) != 0) ok_ = false;
      if (platform::Current().FileClose(handle_) != platform::kOk) ok_ = false;
      handle_ = -1;
      if (!ok_) common::FileDelete(name_);
      finished_ = ok_;
      return ok_;
    }

   private:
    void Drain() {
      if (!ok_ || pending_.empty()) return;
      uint32_t done = 0;
      int error = 0;
      common::BlockWrite(handle_, pending_, done, error);
      if (error != 0) ok_ = false;
      pending_.clear();
    }
    const char* name_;
    int handle_ = -1;
    bool ok_ = false;
    bool finished_ = false;
    std::vector<uint8_t> pending_;
  };

  DemoOptions options_;
  ProgressReport progress_;
  std::mt19937 random_;
  std::vector<CustomerRecord> customers_;
  std::vector<int> live_;
  std::vector<bool> exempt_;
  int erasedCustomers_ = 0;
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

// The main program's changes of the data files on kvdata demo data sets of 10,000 and 1,000,000
// invoices: a new invoice saved, an invoice corrected (a new quantity: the total, its keys and its
// customer), a payment recorded and a payment taken back, each planned and applied as kv does
// (invoicing/data_changes.h, store::ApplyDataChange), and the new invoice number chosen with the
// starting number of KV.CNF left far behind the numbers on file. Every change is timed on its own;
// the medians are printed in microseconds, with the index look-ups, file writes and disk flushes
// each change took. A change should cost the same at both sizes: a few index operations and the
// one flush of its journal entry (the checkpoint's flushes come every kCheckpointEntries changes
// and when the files close, and are counted in the mean).
//
// Usage: kv_change_bench [SIZE ...]     (default 10000 1000000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/demo_data_set.h"
#include "common/program_state.h"
#include "invoicing/data_changes.h"
#include "invoicing/kv_settings.h"
#include "invoicing/number_choice.h"
#include "platform/batch_platform.h"
#include "store/billing/save_journal.h"
#include "store/directory/settle_directory.h"
#include "store/records/record_files.h"

namespace {

using bench::Clock;
using bench::Median;
constexpr int kChanges = 64;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "kv_change_bench: %s\n", what.c_str());
  std::exit(1);
}

// The batch platform, counting the writes and flushes of the data files and the reads of index
// nodes (each look-up's way down the tree is a read of each node it passes, unless cached).
class CountingPlatform : public platform::BatchPlatform {
 public:
  using BatchPlatform::BatchPlatform;
  long writes = 0, flushes = 0;
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    ++writes;
    return BatchPlatform::FileWrite(handle, buffer, done);
  }
  int FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) override {
    ++writes;
    return BatchPlatform::FileWriteAt(handle, position, buffer, done);
  }
  int FileFlush(int handle) override {
    ++flushes;
    return BatchPlatform::FileFlush(handle);
  }
};

struct Figures {
  std::vector<double> micros;
  long writes = 0, flushes = 0;
  double total = 0;
};

// Times one change; counts its writes and flushes.
void Time(CountingPlatform& host, Figures& figures, const std::function<void()>& change) {
  const long writes = host.writes, flushes = host.flushes;
  const auto start = Clock::now();
  change();
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  figures.micros.push_back(micros);
  figures.total += micros;
  figures.writes += host.writes - writes;
  figures.flushes += host.flushes - flushes;
}

void Print(const char* what, long size, const Figures& f) {
  const double n = static_cast<double>(f.micros.size());
  std::printf("%-22s %9ld invoices: median %8.1f us, mean %8.1f us, %4.1f writes, %4.2f flushes a change\n", what, size,
              Median(f.micros), f.total / n, static_cast<double>(f.writes) / n, static_cast<double>(f.flushes) / n);
}

void Apply(const invoicing::PlannedChange& planned) {
  if (!planned.refusal.empty()) Fail("refused: " + planned.refusal);
  const store::ChangeResult result = store::ApplyDataChange(planned.change, "BENCH", planned.stages);
  if (!result.ok()) Fail("the change failed at " + result.stage);
}

// The unpaid invoices of the file, by record number, at most count of them.
std::vector<invoicing::InvoiceOnFile> UnpaidInvoices(size_t count) {
  std::vector<invoicing::InvoiceOnFile> found;
  std::string key(store::kNameKeyLength, ' ');
  int32_t record = 0;
  store::IndexFind(store::AccRecIndex, key, record);
  while (found.size() < count && store::IndexNext(store::AccRecIndex, key, record) == store::kIndexOk) {
    store::InvoiceRecNo = record;
    store::ReadInvoiceRecord();
    if (record > 1 && !store::IsErasedName(store::InvoiceBuffer.InvCustName))
      found.push_back({record, store::InvoiceBuffer});
  }
  return found;
}

void Measure(long size) {
  const std::string directory =
      (std::filesystem::temp_directory_path() / ("kv_change_bench." + std::to_string(getpid()))).string();
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  if (!bench::MakeDemo(KVDATA_PROGRAM, directory, std::max(50L, size / 20), size)) Fail("kvdata demo failed");
  {
    CountingPlatform host(directory);
    platform::ProgramScope scope(host);
    common::ResetProgramState();
    store::ResetStoreState();
    invoicing::LoadKvSettings();
    store::SettleDataDirectory([](const store::LeftoverResult&) { return true; });
    if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) Fail("cannot open the data files");

    // The number choice with KV.CNF's starting number where a new installation has it.
    Figures choice;
    invoicing::Settings.startingInvoiceNumber = 10000;
    for (int i = 0; i < kChanges; ++i) {
      invoicing::ResetNumberChoice();
      Time(host, choice, [] {
        if (!invoicing::NextInvoiceNumber()) Fail("no invoice number");
      });
    }
    Print("invoice number chosen", size, choice);

    const std::vector<invoicing::InvoiceOnFile> unpaid = UnpaidInvoices(kChanges);
    if (unpaid.size() < static_cast<size_t>(kChanges)) Fail("too few unpaid invoices");
    Figures saves, edits, payments, unpayments;
    for (int i = 0; i < kChanges; ++i) {
      Time(host, saves, [&] {
        const std::optional<int32_t> number = invoicing::NextInvoiceNumber();
        store::InvoiceRecord invoice = unpaid[static_cast<size_t>(i)].record;
        invoice.InvNumber = *number;
        int32_t record = 0;
        Apply(invoicing::PlanInvoiceAdd(invoice, record));
        invoicing::InvoiceNumberGiven(*number);
      });
    }
    for (int i = 0; i < kChanges; ++i) {
      const invoicing::InvoiceOnFile& before = unpaid[static_cast<size_t>(i)];
      store::InvoiceRecord corrected = before.record;
      corrected.InvItem[0].ItemTotal += 100;
      corrected.InvCatTotal[0] += 100;
      corrected.InvSubtotal += 100;
      corrected.InvTotal += 100;
      corrected.InvDate += 1;
      Time(host, edits, [&] { Apply(invoicing::PlanInvoiceRewrite(before, corrected)); });
      const invoicing::InvoiceOnFile edited{before.recordNumber, corrected};
      store::InvoiceRecord paid = corrected;
      paid.InvPaidDate = corrected.InvDate;
      Time(host, payments, [&] { Apply(invoicing::PlanInvoiceRewrite(edited, paid)); });
      store::InvoiceRecord unpaidAgain = paid;
      unpaidAgain.InvPaidDate = store::kNoDate;
      Time(host, unpayments, [&] { Apply(invoicing::PlanInvoiceRewrite({before.recordNumber, paid}, unpaidAgain)); });
    }
    Figures close;
    Time(host, close, [] {
      store::CheckpointSaveJournal();
      store::CloseDataFiles();
    });
    Print("invoice saved", size, saves);
    Print("invoice corrected", size, edits);
    Print("payment recorded", size, payments);
    Print("payment taken back", size, unpayments);
    Print("checkpoint and close", size, close);
  }
  std::filesystem::remove_all(directory);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<long> sizes = bench::Sizes(argc, argv, {10000, 1000000});
  for (long size : sizes) Measure(size);
  return 0;
}

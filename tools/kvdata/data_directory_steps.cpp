#include "tools/kvdata/data_directory_steps.h"

#include "common/console.h"
#include "common/settings.h"
#include "packing/demo_inventory.h"
#include "packing/list_files.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "tools/screens/screen_file.h"

namespace kvdata {
namespace {

StepResult FromSetup(const store::SetupResult& setup) {
  return StepResult{setup.done, setup.made, setup.failure};
}

// The reports program's screen images, from the bytes the build packed; one that is there stays.
StepResult WriteScreenImages() {
  if (common::FileExists("SCREENS.OVL")) return StepResult{true, {}, {}};
  int error = screens::WriteScreenFile("SCREENS.OVL");
  if (error != 0) return StepResult{false, {}, "cannot write SCREENS.OVL (DOS error " + std::to_string(error) + ")"};
  return StepResult{true, {"SCREENS.OVL"}, {}};
}

// The demo company's settings: the reconfigure program's defaults with the company's page-header
// lines, its sales category names and the last customer and invoice numbers of the demo records.
// A KV.CNF that is there stays.
StepResult WriteDemoSettings(const store::DemoSummary& summary) {
  if (common::FileExists(common::kSettingsFile)) return StepResult{true, {}, {}};
  common::SettingsTable settings;
  common::SetDefaultSettings(settings);
  for (int k = 1; k <= 6; ++k) {
    settings[common::setting::PageHeaderLine(k)] = store::DemoCompanyHeaderLines()[static_cast<size_t>(k - 1)];
  }
  for (int k = 1; k <= 12; ++k) {
    settings[common::setting::SalesCategoryName(k)] = store::DemoCategoryNames()[static_cast<size_t>(k - 1)];
  }
  if (summary.lastCustomerNumber >= 3) {
    settings[common::setting::StartingCustomerNumber] = std::to_string(summary.lastCustomerNumber);
  }
  if (summary.lastInvoiceNumber >= 3) {
    settings[common::setting::StartingInvoiceNumber] = std::to_string(summary.lastInvoiceNumber);
  }
  int error = common::SaveSettings(settings);
  if (error != 0) return StepResult{false, {}, "cannot write KV.CNF (DOS error " + std::to_string(error) + ")"};
  return StepResult{true, {common::kSettingsFile}, {}};
}

}  // namespace

std::vector<DataFileStep> InitSteps() {
  return {
      {"record files", [] { return FromSetup(store::CreateMissingRecordFiles()); }},
      {"index files", [] { return FromSetup(store::BuildMissingIndexFiles()); }},
      {"screen image file", [] { return WriteScreenImages(); }},
  };
}

std::vector<DataFileStep> DemoSteps(const store::DemoOptions& options, store::DemoSummary& summary,
                                    const store::ProgressReport& progress) {
  return {
      {"demo records",
       [options, &summary, progress] {
         std::string failure = store::WriteDemoRecords(options, summary, progress);
         if (!failure.empty()) return StepResult{false, {}, failure};
         std::vector<std::string> made{"CUSTOMER.REC", "INVOICE.REC"};
         made.insert(made.end(), store::IndexFileNames().begin(), store::IndexFileNames().end());
         return StepResult{true, made, {}};
       }},
      {"demo inventory",
       [] {
         // The packing lists' inventory window reads STOCKBIN.DAT; one that is there stays.
         if (common::FileExists(packing::kInventoryFile)) return StepResult{true, {}, {}};
         int error = packing::WriteDemoInventory();
         if (error != 0) return StepResult{false, {}, "cannot write STOCKBIN.DAT (DOS error " + std::to_string(error) + ")"};
         return StepResult{true, {packing::kInventoryFile}, {}};
       }},
      {"settings file", [&summary] { return WriteDemoSettings(summary); }},
  };
}

}  // namespace kvdata

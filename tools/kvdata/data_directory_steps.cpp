#include "tools/kvdata/data_directory_steps.h"

#include "common/console.h"
#include "packing/demo_inventory.h"
#include "packing/list_files.h"
#include "reports/store/data_setup.h"
#include "reports/store/reindex.h"

namespace kvdata {
namespace {

StepResult FromSetup(const store::SetupResult& setup) {
  return StepResult{setup.done, setup.made, setup.failure};
}

}  // namespace

std::vector<DataFileStep> InitSteps() {
  return {
      {"record files", [] { return FromSetup(store::CreateMissingRecordFiles()); }},
      {"index files", [] { return FromSetup(store::BuildMissingIndexFiles()); }},
  };
}

std::vector<DataFileStep> DemoSteps(const store::DemoOptions& options, store::DemoSummary& summary) {
  return {
      {"demo records",
       [options, &summary] {
         std::string failure = store::WriteDemoRecords(options, summary);
         if (!failure.empty()) return StepResult{false, {}, failure};
         return StepResult{true, {"CUSTOMER.REC", "INVOICE.REC"}, {}};
       }},
      {"index files",
       [] {
         store::RebuildResult rebuilt = store::RebuildIndexFiles();
         if (!rebuilt.done) return StepResult{false, {}, rebuilt.failure};
         return StepResult{true, store::IndexFileNames(), {}};
       }},
      {"demo inventory",
       [] {
         // The packing lists' inventory window reads STOCKBIN.DAT; one that is there stays.
         if (common::FileExists(packing::kInventoryFile)) return StepResult{true, {}, {}};
         int error = packing::WriteDemoInventory();
         if (error != 0) return StepResult{false, {}, "cannot write STOCKBIN.DAT (DOS error " + std::to_string(error) + ")"};
         return StepResult{true, {packing::kInventoryFile}, {}};
       }},
  };
}

}  // namespace kvdata

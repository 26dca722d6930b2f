// What makes a data directory: the steps of kvdata init and kvdata demo, each making one kind of
// file. A step runs in the data directory (the current drive of the batch platform) and never
// overwrites a file that init finds there.
//
// Other files of the suite join here: a step added to InitSteps() runs for init and demo; one
// added to DemoSteps() runs only for demo, after the demo records are written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/directory/demo_data.h"

namespace kvdata {

struct StepResult {
  bool done = true;
  std::vector<std::string> made;  // the files made
  std::string failure;            // when not done
};

struct DataFileStep {
  std::string what;  // for messages: "record files", "index files", ...
  std::function<StepResult()> run;
};

// init: the record files with their header records, then the missing index files.
std::vector<DataFileStep> InitSteps();
// demo, after init: the demo customers and invoices (summary filled in) with their indexes, put in
// place together.
std::vector<DataFileStep> DemoSteps(const store::DemoOptions& options, store::DemoSummary& summary,
                                    const store::ProgressReport& progress = {});

}  // namespace kvdata

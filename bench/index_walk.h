// The floor of any printed report or list that walks an index: IndexFind of blanks (or of a start
// name), then IndexNext and one record read per step (the store's own ReadCustomerRecord or
// ReadInvoiceRecord, as the reports read), on the host's files. The benchmarks time a report
// against it.
#pragma once

#include <cstdint>
#include <string>

#include "bench/bench_support.h"
#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"

namespace bench {

// The index walked, and what else each step reads.
enum class Walked {
  kCustName,
  kInvName,
  kAccRec,
  kAccRecAndCustomer,     // ACCREC.NDX, and each invoice's customer found by number and read
  kAccRecAndNewCustomer,  // ACCREC.NDX, the customer found and read whenever the number changes
};

struct IndexWalk {
  double seconds = 0;  // from the first IndexFind to the end, the files' opening and closing left out
  long steps = 0;
};

// From a start name (invoice indexes only), up to the first invoice whose name begins beyond it.
inline IndexWalk WalkIndex(const std::string& directory, Walked walked, const std::string& startName = "") {
  IndexWalk walk;
  platform::BatchPlatform batch(directory);
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) return;
    store::IndexFile& index = walked == Walked::kCustName  ? store::CustNameIndex
                              : walked == Walked::kInvName ? store::InvNameIndex
                                                           : store::AccRecIndex;
    int32_t& recordNumber = walked == Walked::kCustName ? store::CustomerRecNo : store::InvoiceRecNo;
    int32_t lastCustomer = 0;
    const auto start = Clock::now();
    store::NameKey = common::PadRight(startName, store::kNameKeyLength);
    store::IndexFind(index, store::NameKey, recordNumber);
    while (store::IndexNext(index, store::NameKey, recordNumber) == 0) {
      if (walked == Walked::kCustName) {
        store::ReadCustomerRecord();
      } else {
        store::ReadInvoiceRecord();
        const std::string& name = store::InvoiceBuffer.InvCustName;
        if (!startName.empty() && !store::IsErasedName(name) && !store::IsHeaderName(name) &&
            common::UpperCase(name.substr(0, startName.size())) > startName) {
          break;
        }
      }
      const int32_t customer = store::InvoiceBuffer.InvCustNumber;
      if (walked == Walked::kAccRecAndCustomer || (walked == Walked::kAccRecAndNewCustomer && customer != lastCustomer)) {
        lastCustomer = customer;
        store::NumberKey = store::NumberKeyOf(customer);
        store::FindCustomerByNumber();
      }
      ++walk.steps;
    }
    walk.seconds = Seconds(Clock::now() - start);
    store::CloseDataFiles();
  });
  return walk;
}

}  // namespace bench

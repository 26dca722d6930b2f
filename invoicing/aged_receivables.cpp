#include "invoicing/aged_receivables.h"

#include "invoicing/input_box.h"

namespace invoicing {

void AgedReceivables() { Notice("AGED RECEIVABLES - NOT AVAILABLE YET", true); }

}  // namespace invoicing

// The aged receivables of the main menu's "A".
#pragma once

namespace invoicing {

void AgedReceivables();

}  // namespace invoicing

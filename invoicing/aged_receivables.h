#pragma once

namespace invoicing { void AgedReceivables(); }

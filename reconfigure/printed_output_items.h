// The item screens of the printed output settings, each opened by its letter on the overview. Each
// changes Settings and returns to the overview, F1 and F10 included.
#pragma once

namespace reconfigure {

void ChooseFrameCharacters();  // G: the warning, then styles A-F of the heading frame characters
void EditLastInvoiceLine();    // L: the text of the last printed line of every invoice
void ChoosePaper();            // P: blank paper with the letterhead, or pre-printed stationery
void ChooseEnvelopes();        // E: window envelopes with the address column, or mailing labels

}  // namespace reconfigure

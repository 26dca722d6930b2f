// The screen images of SCREENS.OVL (screen_table.h): loaded once at start-up, with the sales
// category names written into the invoice screen (1) and the income totals (8), and shown with
// `ShowScreen`.
#pragma once

namespace control {

// Reads the 17 packed images from SCREENS.OVL in the current directory (read only), unpacks each
// and writes the category names into screens 1 and 8; the images are kept unpacked (and an image
// whose packed bytes are those of the last load is not unpacked again). A missing,
// short or damaged file is reported in a box and ends the program.
void LoadScreens();

// Shows screen n: whole (1-3, 5-10; 1 also hides the cursor), in its rectangle (11-16), as the
// pop-up of screen 4 (its rectangle and the cursor are saved first; 100 puts them back), or as the
// help screen 17 (shown until a key is pressed, then the screen under it is put back).
void ShowScreen(int n);

// Forgets the loaded images (start of a run).
void ResetScreens();

}  // namespace control

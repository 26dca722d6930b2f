#include "reports/control/screens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "common/screen_table.h"

namespace control {
namespace {

// The images as loaded, with the category names written in; shown only once all are loaded.
std::array<common::ScreenImage, kScreenCount> screenImages;
bool screensLoaded = false;

// Each image as last unpacked, with the packed bytes it came from: the same bytes read again (the
// program started again on the same screen file) give the same image without unpacking it again.
struct Unpacked {
  std::vector<uint8_t> packed;
  common::ScreenImage image{};
};
std::array<Unpacked, kScreenCount> unpackedImages;

// The image of the packed bytes of screen n, as UnpackScreen makes it; false when they are damaged.
bool Unpack(int n, std::span<const uint8_t> packed, common::ScreenImage& image) {
  Unpacked& last = unpackedImages[static_cast<size_t>(n - 1)];
  if (!last.packed.empty() && std::ranges::equal(last.packed, packed)) {
    image = last.image;
    return true;
  }
  if (!common::UnpackScreen(packed, image)) return false;
  last.packed.assign(packed.begin(), packed.end());
  last.image = image;
  return true;
}

// What the pop-up of screen 4 covered, for ShowScreen(100).
std::optional<common::ScreenRegion> popupUnder;
platform::Cursor popupCursor;

// The name followed by dots, cut to width.
std::string Dotted(const std::string& name, size_t width) {
  return common::PadRight(name + std::string(width, '.'), width);
}

[[noreturn]] void ScreenFileMissing(int handle) {
  common::WarningBeep();
  common::DrawBox(15, 14, 24, 66, 79, 15);
  common::ShowPrompt(std::string("MISSING OR CORRUPT FILE - \"") + kScreenFile + "\"", 17, 0, 15, false);
  common::ShowPrompt("(Unable To Load SCREENS.OVL File)", 18, 0, 14, false);
  common::HitAnyKey(21);
  if (handle >= 0) common::FileClose(handle);
  common::SetColors(7, 0);
  common::SetBorder(0);
  common::ClearScreen();
  common::EndProgram(1);
}

// The sales category names on the invoice screen: categories 1-10 in two columns of five, 11
// and 12 and the tax field name in the third.
void PatchInvoiceScreen(common::ScreenImage& image) {
  for (int k = 1; k <= 10; ++k) common::ProperCase(CategoryTable[static_cast<size_t>(k)]);
  const int label = common::MakeAttr(7, 1);
  for (int k = 1; k <= 5; ++k) {
    common::ImageWriteAt(image, Dotted(CategoryTable[static_cast<size_t>(k)], 11) + ":", 11 + k, 3, label);
    common::ImageWriteAt(image, Dotted(CategoryTable[static_cast<size_t>(k + 5)], 11) + ":", 11 + k, 27, label);
  }
  common::ImageWriteAt(image, Dotted(CategoryTable[11], 16) + ":", 12, 51, label);
  common::ImageWriteAt(image, Dotted(CategoryTable[14], 16) + ":", 13, 51, label);
  common::ImageWriteAt(image, "SUB TOTAL......:", 14, 51, label);
  common::ImageWriteAt(image, " ", 14, 67, 15);
  common::ImageWriteAt(image, " ", 15, 67, 15);
  common::ImageWriteAt(image, Dotted(CategoryTable[15], 15) + ":", 15, 51, 23);
}

// The sales category names on the income totals, as they stand.
void PatchIncomeTotals(common::ScreenImage& image) {
  for (int k = 1; k <= 14; ++k) common::ProperCase(CategoryTable[static_cast<size_t>(k)]);
  const int label = common::MakeAttr(7, 0);
  for (int k = 1; k <= 5; ++k) {
    common::ImageWriteAt(image, CategoryTable[static_cast<size_t>(k)], 8 + 2 * k, 3, label);
    common::ImageWriteAt(image, CategoryTable[static_cast<size_t>(k + 5)], 8 + 2 * k, 29, label);
  }
  common::ImageWriteAt(image, CategoryTable[11], 10, 55, label);
  common::ImageWriteAt(image, CategoryTable[14], 12, 55, label);
}

const ScreenArea& AreaOf(int n) { return kScreenAreas[static_cast<size_t>(n - 1)]; }

void ShowArea(const common::ScreenImage& image, const ScreenArea& area) {
  common::RestoreRegion(image, area.top, area.left, area.bottom, area.right);
}

}  // namespace

void ResetScreens() {
  screensLoaded = false;
  popupUnder.reset();
}

void LoadScreens() {
  ResetScreens();
  int handle = -1;
  if (!common::FileExists(kScreenFile) || common::FileOpen(kScreenFile, platform::Access::kRead, handle) != 0) ScreenFileMissing(-1);
  std::vector<uint8_t> packed;
  for (int n = 1; n <= kScreenCount; ++n) {
    packed.resize(static_cast<size_t>(kScreenLengths[static_cast<size_t>(n - 1)]));
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(handle, packed, done, error);
    // A short read, or a packed half that would run past its image or past its packed length, is
    // a damaged file.
    common::ScreenImage& image = screenImages[static_cast<size_t>(n - 1)];
    if (error != 0 || !Unpack(n, packed, image)) ScreenFileMissing(handle);
    if (n == 1) PatchInvoiceScreen(image);
    if (n == 8) PatchIncomeTotals(image);
  }
  // Every image has been read whole: a failing close of the file read cannot take one of them away.
  static_cast<void>(common::FileClose(handle));
  screensLoaded = true;
}

void ShowScreen(int n) {
  auto& host = platform::Current();
  if (n == 100) {
    if (!popupUnder) return;
    common::RestoreRegion(*popupUnder);
    popupUnder.reset();
    common::Locate(popupCursor.row, popupCursor.col);
    common::ShowCursor(true);
    return;
  }
  if (n < 1 || n > kScreenCount || !screensLoaded) return;
  const common::ScreenImage& image = screenImages[static_cast<size_t>(n - 1)];
  const ScreenArea& area = AreaOf(n);
  if (n == 4) {
    popupCursor = host.CursorState();
    popupUnder = common::SaveRegion(area.top, area.left, area.bottom, area.right);
  }
  if (n == 17) {
    common::ScreenRegion under = common::SaveRegion(1, 1, platform::kRows, platform::kColumns);
    platform::Cursor cursor = host.CursorState();
    ShowArea(image, area);
    common::ShowCursor(false);
    common::WaitAnyKey();
    common::RestoreRegion(under);
    common::Locate(cursor.row, cursor.col);
    common::ShowCursor(true);
    return;
  }
  ShowArea(image, area);
  if (n == 1) common::ShowCursor(false);
}

}  // namespace control

// Centring on the screen and on paper: the offset (width - length) / 2 rounded to the nearest whole
// number, a half going to the even one, as the screen prompts centre their texts; never below 0.
#pragma once

namespace reports {

constexpr int CentredOffset(int width, int length) {
  const int room = width - length;
  if (room <= 0) return 0;
  int offset = room / 2;
  if (room % 2 != 0 && offset % 2 != 0) ++offset;
  return offset;
}

}  // namespace reports

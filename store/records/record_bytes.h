// Reading and writing the fields of a fixed-length record: little-endian integers, blank-padded
// texts and the one single-precision number, each at its offset.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace store::record_bytes {

class Writer {
 public:
  explicit Writer(std::span<uint8_t> bytes) : bytes_(bytes) {}
  void Int16(size_t at, int16_t value) { Unsigned(at, static_cast<uint16_t>(value), 2); }
  void Int32(size_t at, int32_t value) { Unsigned(at, static_cast<uint32_t>(value), 4); }
  void Float(size_t at, float value) { Unsigned(at, std::bit_cast<uint32_t>(value), 4); }
  // Cut to width or padded with blanks.
  void Text(size_t at, size_t width, std::string_view text) {
    size_t used = std::min(width, text.size());
    std::memcpy(&bytes_[at], text.data(), used);
    std::memset(&bytes_[at + used], ' ', width - used);
  }
  void Raw(size_t at, std::span<const uint8_t> raw) { std::memcpy(&bytes_[at], raw.data(), raw.size()); }

 private:
  void Unsigned(size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  }
  std::span<uint8_t> bytes_;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int16_t Int16(size_t at) const { return static_cast<int16_t>(Unsigned(at, 2)); }
  int32_t Int32(size_t at) const { return static_cast<int32_t>(Unsigned(at, 4)); }
  float Float(size_t at) const { return std::bit_cast<float>(Unsigned(at, 4)); }
  std::string Text(size_t at, size_t width) const {
    return std::string(reinterpret_cast<const char*>(&bytes_[at]), width);
  }
  // The same into a string that keeps its room (a record decoded again and again).
  void TextInto(size_t at, size_t width, std::string& text) const {
    text.assign(reinterpret_cast<const char*>(&bytes_[at]), width);
  }
  void Raw(size_t at, std::span<uint8_t> raw) const { std::memcpy(raw.data(), &bytes_[at], raw.size()); }

 private:
  // One load on a little-endian host: the scans of whole files read their fields through here.
  uint32_t Unsigned(size_t at, int width) const {
    uint32_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, &bytes_[at], static_cast<size_t>(width));
    } else {
      for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes_[at + static_cast<size_t>(i)];
    }
    return value;
  }
  std::span<const uint8_t> bytes_;
};

}  // namespace store::record_bytes

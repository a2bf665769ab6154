#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace test_support {

// Whether `bytes` is UTF-8 by the definition, decoded arithmetically: each character's bits are
// gathered from its lead byte (0xxxxxxx, 110xxxxx, 1110xxxx or 11110xxx) and its 10xxxxxx
// continuation bytes; the value must need that many bytes (no overlong form), must not be a
// surrogate and must not pass U+10FFFF.
inline bool reference_valid_utf8(std::string_view bytes) {
  constexpr std::uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if ((lead >> 7U) == 0) {
      length = 1;
      value = lead;
    } else if ((lead >> 5U) == 0b110) {
      length = 2;
      value = lead & 0x1FU;
    } else if ((lead >> 4U) == 0b1110) {
      length = 3;
      value = lead & 0x0FU;
    } else if ((lead >> 3U) == 0b11110) {
      length = 4;
      value = lead & 0x07U;
    } else {
      return false;
    }
    if (bytes.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next >> 6U) != 0b10) {
        return false;
      }
      value = (value << 6U) | (next & 0x3FU);
    }
    if (value < kSmallestOfLength[length] || (value >= 0xD800 && value <= 0xDFFF) ||
        value > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace test_support

/*
 * Converts between UTF-8 and UTF-16: to_utf16 uses the system's converter, while to_utf8 joins
 * surrogate pairs and encodes each value itself. Unpaired surrogates are kept in the UTF-8
 * direction, so the output can be invalid UTF-8.
 */
#include "exporter/text_windows.h"

#include <cstdint>

#include "exporter/windows_api.h"

namespace exporter {

std::wstring to_utf16(std::string_view text) {
  // MultiByteToWideChar treats a size of 0 as an error, so empty text returns early.
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  // Without an output buffer the call only measures; given an explicit size, it counts no
  // terminator.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  (void)::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

namespace {

void append_utf8(std::string& out, std::uint32_t value) {
  const auto byte = [&out](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (value < 0x80) {
    byte(value);
  } else if (value < 0x800) {
    byte(0xC0 | (value >> 6U));
    byte(0x80 | (value & 0x3FU));
  } else if (value < 0x10000) {
    byte(0xE0 | (value >> 12U));
    byte(0x80 | ((value >> 6U) & 0x3FU));
    byte(0x80 | (value & 0x3FU));
  } else {
    byte(0xF0 | (value >> 18U));
    byte(0x80 | ((value >> 12U) & 0x3FU));
    byte(0x80 | ((value >> 6U) & 0x3FU));
    byte(0x80 | (value & 0x3FU));
  }
}

bool is_high_surrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string to_utf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<std::uint32_t>(static_cast<std::uint16_t>(text[i]));
    if (is_high_surrogate(unit) && i + 1 < text.size()) {
      const auto next = static_cast<std::uint32_t>(static_cast<std::uint16_t>(text[i + 1]));
      if (is_low_surrogate(next)) {
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        append_utf8(out, 0x10000 + ((unit - 0xD800) << 10U) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate without its partner also lands here and takes three bytes: D800 becomes ED A0
    // 80.
    append_utf8(out, unit);
  }
  return out;
}

}  // namespace exporter

#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// The file-system path of UTF-8 text, on every platform: on Windows a narrow string would be read
// in the ANSI code page, which cannot hold every name.
inline std::filesystem::path native_path(const std::string& utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

// A path as UTF-8 text, with the platform's own separators.
inline std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A path as UTF-8 text with "/" between its components, for comparing listings.
inline std::string generic_utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return {text.begin(), text.end()};
}

}  // namespace test_support

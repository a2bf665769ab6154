#pragma once

// Text conversions between the exporter's UTF-8 and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace exporter {

// `text` (UTF-8) in UTF-16 for the wide Windows API.
std::wstring to_utf16(std::string_view text);

// `text` (UTF-16) in UTF-8. A lone surrogate, which no UTF-8 text holds, becomes the three bytes
// its number would take (ED A0 80 for U+D800), so it is kept for a report and fails as UTF-8.
std::string to_utf8(std::wstring_view text);

}  // namespace exporter

#pragma once

#include <string>
#include <string_view>

namespace exporter {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` in double quotes for a report: quotes and backslashes escaped, control characters and
// every byte that is not part of well-formed UTF-8 written as \xHH.
std::string escape_for_report(std::string_view bytes);

}  // namespace exporter

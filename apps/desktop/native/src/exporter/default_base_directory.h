#pragma once

#include <string_view>

namespace exporter {

// The absolute path of the desktop application's native source directory, captured when the
// project was configured; no trailing "/". Each executable defines it in a source generated for
// it alone, so two executables can be built with different directories.
extern const std::string_view kDefaultBaseDirectory;

}  // namespace exporter

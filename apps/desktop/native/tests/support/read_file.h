#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "support/native_path.h"

namespace test_support {

// The whole content of a file (its path UTF-8 text), or "" when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(native_path(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace test_support

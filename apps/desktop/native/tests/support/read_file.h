#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// The whole content of a file, or "" when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace test_support

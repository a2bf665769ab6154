#pragma once

#include <string>

namespace test_support {

// A fresh, empty directory below the system's temporary directory, removed with everything in it
// when the object goes: each test keeps its files in a directory of its own, so runs of several
// checkouts or build trees at once never share a path.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string operator/(const std::string& relative) const {
    return path_ + "/" + relative;
  }

 private:
  std::string path_;
};

}  // namespace test_support

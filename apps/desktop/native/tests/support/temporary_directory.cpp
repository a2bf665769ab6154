/*
 * Creates a randomly named directory for each TemporaryDirectory and deletes the whole tree in the
 * destructor, using the path kept as UTF-8.
 */
#include "support/temporary_directory.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "support/native_path.h"

namespace test_support {

TemporaryDirectory::TemporaryDirectory() {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path();
  std::random_device random;
  std::uniform_int_distribution<unsigned> digit(0, 35);
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  // create_directory returns false when the name is taken, which leads to another draw; other
  // failures throw at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "exporter-test-";
    for (int i = 0; i < 10; ++i) {
      name.push_back(kDigits[digit(random)]);
    }
    // Made only when no such directory is there, as mkdtemp does, and for its owner alone.
    if (fs::create_directory(base / name)) {
      fs::permissions(base / name, fs::perms::owner_all);
      path_ = utf8_of(base / name);
      return;
    }
  }
  throw std::runtime_error("no fresh temporary directory could be made");
}

TemporaryDirectory::~TemporaryDirectory() {
  // Destructors are noexcept by default, so an exception from remove_all would end the test
  // process.
  std::error_code ignored;
  std::filesystem::remove_all(native_path(path_), ignored);
}

}  // namespace test_support

#pragma once

#include <string>

#include "json/pretty_json_writer.h"
#include "support/read_file.h"

namespace test_support {

// The JSON form of one record, written at depth 0.
template <typename Record>
std::string render(const Record& record) {
  json::PrettyJsonWriter writer;
  write_json(writer, record);
  return std::move(writer).finish();
}

// A fixture of the test tree by file name.
inline std::string fixture(const std::string& name) {
  return read_file(std::string(TEST_FIXTURE_DIR) + "/" + name);
}

}  // namespace test_support

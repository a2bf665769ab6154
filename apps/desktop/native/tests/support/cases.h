#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace test_support {

// The base of a row of a table-driven test: the row's name, which names the test instance and
// is what a failure prints for the row. Derive as `struct MyCase : NamedCase<MyCase> {...}` and
// write rows as `MyCase{{"Name"}, ...}`.
template <typename Case>
struct NamedCase {
  const char* name;

  friend void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }
};

// A table-driven test over rows of type Case.
template <typename Case>
using CaseTest = testing::TestWithParam<Case>;

// Names each instance after its row: INSTANTIATE_TEST_SUITE_P(..., test_support::case_name).
inline constexpr auto case_name = [](const auto& info) { return std::string(info.param.name); };

// A row that renders something to text and the exact text it must give.
struct RenderCase : NamedCase<RenderCase> {
  std::function<std::string()> render;
  std::string expected;
};

}  // namespace test_support

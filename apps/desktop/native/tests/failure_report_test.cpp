/*
 * Builds one failure report without a backtrace and checks its opening, source location, step
 * message and hint.
 */
#include "exporter/failure_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(FailureReport, HasFourLinesWithTheSourceLocationAndTheHint) {
  const auto where = exporter::SourceLocation::current();
  const std::string report = exporter::failure_report("step: error", where, false);
  const std::string location = std::string(where.file_name()) + ":" + std::to_string(where.line()) +
                               ":" + std::to_string(where.column());
  // A search from position 0 backwards can match only at the start, so the report must open with a
  // line feed.
  EXPECT_EQ(report.rfind("\nexport-local-api-openapi failed in thread main (", 0), 0U) << report;
  EXPECT_NE(report.find(") at " + location +
                        "\nstep: error\nnote: set "
                        "EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1 to add a backtrace to this report\n"),
            std::string::npos)
      << report;
  // That opening line feed counts too.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
}

}  // namespace

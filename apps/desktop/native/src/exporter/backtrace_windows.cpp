/*
 * Supplies a fixed line in place of a backtrace on Windows.
 */
#include "exporter/failure_report.h"

namespace exporter {

std::string fallback_backtrace() {
  return "  (no backtrace available: this build has no backtrace library that reads Windows "
         "executables)\n";
}

}  // namespace exporter

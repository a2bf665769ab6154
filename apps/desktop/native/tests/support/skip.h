#pragma once

// A check whose condition this machine cannot provide (a tool, a privilege) reports itself
// skipped with the reason. Where every check must run (EXPORTER_REQUIRE_EVERY_CHECK, set by CI
// after tools/install-packages), the same place fails instead, naming what was missing.

#include <gtest/gtest.h>

namespace test_support {

#ifdef EXPORTER_REQUIRE_EVERY_CHECK
inline constexpr bool kEveryCheckRequired = true;
#else
inline constexpr bool kEveryCheckRequired = false;
#endif

}  // namespace test_support

// Ends the current test as skipped, or as failed where every check must run.
#define SKIP_FOR_MISSING_CONDITION(reason)                                                 \
  do {                                                                                     \
    if (test_support::kEveryCheckRequired) {                                               \
      FAIL() << "this check must run here (EXPORTER_REQUIRE_EVERY_CHECK), but " << reason; \
    }                                                                                      \
    GTEST_SKIP() << reason;                                                                \
  } while (false)

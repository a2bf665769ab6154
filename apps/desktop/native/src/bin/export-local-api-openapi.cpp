// export-local-api-openapi [OUTPUT_PATH]
//
// Writes the OpenAPI 3.1 document of the desktop application's local HTTP API to OUTPUT_PATH (by
// default docs/current/api/local-app-openapi.json under the repository root) and prints the path.
// A failed step is reported on standard error and ends the run with status 101.

#include <string>
#include <vector>

#include "exporter/default_base_directory.h"
#include "exporter/failure_report.h"
#include "exporter/file_system.h"
#include "exporter/output_path.h"
#include "exporter/process.h"
#include "local_api/openapi.h"

int main(int argc, char** argv) {
  exporter::prepare_process();

  const std::vector<std::string> arguments = exporter::program_arguments(argc, argv);
  if (const auto failure = exporter::check_arguments(arguments)) {
    return exporter::report_failure(*failure);
  }
  const std::string output_path = exporter::output_path_from_arguments(
      arguments, exporter::default_output_path(exporter::kDefaultBaseDirectory));

  if (const auto error = exporter::create_parent_directory(output_path)) {
    return exporter::report_failure(
        exporter::step_failure("create openapi output directory", *error));
  }

  // The document is built only once its directory exists.
  if (const auto error = exporter::write_file(output_path, local_api::local_api_openapi_json())) {
    return exporter::report_failure(exporter::step_failure("write local api openapi json", *error));
  }

  if (const auto error = exporter::write_standard_output(output_path + "\n")) {
    return exporter::report_failure(exporter::print_failure("stdout", *error));
  }
  return 0;
}

#include "exporter/file_system.h"

#include <algorithm>
#include <vector>

#include "exporter/output_path.h"

namespace exporter {

std::optional<Error> create_directory_all(std::string_view path) {
  if (path.empty()) {
    return std::nullopt;
  }
  // Walk towards the root until a directory is made or found; remember what was missing. A root
  // (a path without a parent) ends the walk: there is nothing to make.
  std::vector<std::string> missing;
  std::optional<std::string_view> candidate = path;
  while (candidate && parent_path(*candidate)) {
    std::string text(*candidate);
    std::optional<Error> error = make_directory(text);
    if (!error) {
      break;
    }
    if (!is_missing_parent(*error)) {
      return error;
    }
    missing.push_back(std::move(text));
    candidate = parent_path(*candidate);
  }
  // Make the missing ones, nearest the root first.
  std::reverse(missing.begin(), missing.end());
  for (const std::string& directory : missing) {
    if (std::optional<Error> error = make_directory(directory)) {
      return error;
    }
  }
  return std::nullopt;
}

std::optional<Error> create_parent_directory(std::string_view path) {
  if (const std::optional<std::string_view> parent = parent_path(path)) {
    return create_directory_all(*parent);
  }
  return std::nullopt;
}

}  // namespace exporter

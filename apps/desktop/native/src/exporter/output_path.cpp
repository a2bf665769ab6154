#include "exporter/output_path.h"

#include <utility>

namespace exporter {

std::string join_path(std::string path, std::string_view component) {
  if (!component.empty() && component.front() == '/') {
    return std::string(component);
  }
  if (!path.empty() && path.back() != '/') {
    path.push_back('/');
  }
  path.append(component);
  return path;
}

std::string default_output_path(std::string_view base_directory) {
  return join_path(join_path(std::string(base_directory), kUpToRepositoryRoot),
                   kDocumentRelativePath);
}

namespace {

// Drops trailing separators and "." components that are not the path's first component, so the
// text ends with its last real component (or is "/", ".", or empty).
std::string_view trim_trailing_noise(std::string_view path) {
  for (;;) {
    while (path.size() > 1 && path.back() == '/') {
      path.remove_suffix(1);
    }
    // A trailing "." component that is not the first one: ".../." ; the first "." stays.
    if (path.size() >= 2 && path.back() == '.' && path[path.size() - 2] == '/') {
      path.remove_suffix(1);
      continue;
    }
    return path;
  }
}

}  // namespace

std::optional<std::string_view> parent_path(std::string_view path) {
  path = trim_trailing_noise(path);
  if (path.empty() || path == "/") {
    return std::nullopt;
  }
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    return std::string_view();
  }
  std::string_view parent = path.substr(0, slash + 1);
  parent = trim_trailing_noise(parent);
  return parent;
}

}  // namespace exporter

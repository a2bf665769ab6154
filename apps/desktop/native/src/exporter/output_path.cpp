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

bool is_separator(char c, PathStyle style) {
  return c == '/' || (style == PathStyle::kWindows && c == '\\');
}

bool is_drive_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The end of the component that starts at `from`, with the separator after it when there is
// one; the path's end when it has no separator after `from`.
std::size_t past_component(std::string_view path, std::size_t from, PathStyle style) {
  for (std::size_t i = from; i < path.size(); ++i) {
    if (is_separator(path[i], style)) {
      return i + 1;
    }
  }
  return path.size();
}

// The length of a Windows root: "\\?\" or "\\.\" followed by a drive, "UNC\server\share\" or a
// device name; "\\server\share\"; "C:\" or "C:"; a leading separator.
std::size_t windows_root_length(std::string_view path) {
  constexpr PathStyle kStyle = PathStyle::kWindows;
  const auto separator_at = [&](std::size_t i) {
    return i < path.size() && is_separator(path[i], kStyle);
  };
  const auto drive_at = [&](std::size_t i) {
    if (i + 1 < path.size() && is_drive_letter(path[i]) && path[i + 1] == ':') {
      return separator_at(i + 2) ? i + 3 : i + 2;
    }
    return std::size_t{0};
  };
  // Server and share names from `from` on, each with the separator after it.
  const auto share_from = [&](std::size_t from) {
    return past_component(path, past_component(path, from, kStyle), kStyle);
  };
  if (separator_at(0) && separator_at(1)) {
    if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && separator_at(3)) {
      if (const std::size_t drive = drive_at(4); drive != 0) {
        return drive;
      }
      const std::string_view rest = path.substr(4);
      if (rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') &&
          (rest[1] == 'N' || rest[1] == 'n') && (rest[2] == 'C' || rest[2] == 'c') &&
          separator_at(7)) {
        return share_from(8);
      }
      return past_component(path, 4, kStyle);
    }
    return share_from(2);
  }
  if (const std::size_t drive = drive_at(0); drive != 0) {
    return drive;
  }
  return separator_at(0) ? 1 : 0;
}

// Drops trailing separators and "." components of the part of a path after its root, so the text
// ends with its last real component (or is empty). A "." that is a relative path's first
// component stays; after a root it goes, as any later one does.
std::string_view trim_trailing_noise(std::string_view rest, bool after_root, PathStyle style) {
  for (;;) {
    while (!rest.empty() && is_separator(rest.back(), style)) {
      rest.remove_suffix(1);
    }
    if (rest.size() >= 2 && rest.back() == '.' && is_separator(rest[rest.size() - 2], style)) {
      rest.remove_suffix(1);
      continue;
    }
    if (rest == "." && after_root) {
      rest.remove_suffix(1);
    }
    return rest;
  }
}

}  // namespace

std::string_view path_root(std::string_view path, PathStyle style) {
  if (style == PathStyle::kWindows) {
    return path.substr(0, windows_root_length(path));
  }
  return path.substr(0, !path.empty() && path.front() == '/' ? 1 : 0);
}

std::optional<std::string_view> parent_path(std::string_view path, PathStyle style) {
  const std::string_view root = path_root(path, style);
  const bool after_root = !root.empty();
  const std::string_view rest = trim_trailing_noise(path.substr(root.size()), after_root, style);
  if (rest.empty()) {
    return std::nullopt;
  }
  std::size_t separator = rest.size();
  while (separator > 0 && !is_separator(rest[separator - 1], style)) {
    --separator;
  }
  // One component below the root, or a relative path's only one: the parent is the root.
  const std::string_view parent_rest =
      separator == 0 ? std::string_view()
                     : trim_trailing_noise(rest.substr(0, separator), after_root, style);
  return path.substr(0, root.size() + parent_rest.size());
}

}  // namespace exporter

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exporter {

// Where the document goes below the repository root, and how to climb there from the desktop
// application's native source directory.
inline constexpr std::string_view kUpToRepositoryRoot = "../../..";
inline constexpr std::string_view kDocumentRelativePath = "docs/current/api/local-app-openapi.json";

// Joins `component` to `path` on the text: a component that starts with "/" replaces the path;
// otherwise a "/" goes between them unless the path is empty or already ends with one. Nothing is
// normalised.
std::string join_path(std::string path, std::string_view component);

// The default output path: `base_directory`, "../../.." and the document's relative path, joined
// and left unnormalised so the printed path keeps its ".." parts.
std::string default_output_path(std::string_view base_directory);

// How a platform's paths are written: POSIX paths with "/" and the root "/"; Windows paths with
// "\" or "/" between components and roots of their own: a drive ("C:\", or "C:" for the drive's
// current directory), a share ("\\server\share\"), the current drive's root (a leading "\"),
// and the same behind the "\\?\" prefix.
enum class PathStyle { kPosix, kWindows };

// The style of the platform the exporter runs on.
extern const PathStyle kNativePathStyle;

// The parent of `path` on the text, as the file system would read its components: separators
// collapse, a trailing separator is ignored and a "." after the first component is dropped. A
// path with one relative component has the empty parent; the empty path and a root have none;
// the parent of a path one component below a root is the root.
std::optional<std::string_view> parent_path(std::string_view path,
                                            PathStyle style = kNativePathStyle);

// The root that `path` starts with ("/", "C:\", "\\server\share\" and so on); empty for a
// relative path.
std::string_view path_root(std::string_view path, PathStyle style = kNativePathStyle);

}  // namespace exporter

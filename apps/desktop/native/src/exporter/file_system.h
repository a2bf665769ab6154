#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exporter/native_file.h"
#include "exporter/os_error.h"

namespace exporter {

// Makes `path` and every missing ancestor: on POSIX systems with permission bits 0777 before the
// file-creation mask, on Windows with the access rules the parent passes on. Ancestors are taken
// on the text, so "a/../b" makes "a" before "a/../b" where the system resolves ".." on the file
// system (Windows resolves it on the text itself, and makes "b" alone). The walk towards the root
// stops at "/", or on Windows at a drive or share root. The empty path succeeds without touching
// the file system.
std::optional<Error> create_directory_all(std::string_view path);

// Makes the parent directory of `path` with its missing ancestors; a path without a parent needs
// none.
std::optional<Error> create_parent_directory(std::string_view path);

// Writes every byte of `data` to the file, repeating writes interrupted by a signal; a write
// that accepts no byte is the error "failed to write whole buffer".
std::optional<Error> write_all(NativeFile file, std::string_view data, const FileCalls& calls = {});

// Writes `text` to `path` in place: opened for writing, created when missing (with 0666 before
// the mask on POSIX systems), truncated when present, keeping the file's mode or attributes;
// nothing is added to the text. A failed close is reported unless a write failed first.
std::optional<Error> write_file(const std::string& path, std::string_view text,
                                const FileCalls& calls = {});

// The platform's calls under the directory walk.

// Makes the one directory `path`; a directory already there is no error.
std::optional<Error> make_directory(const std::string& path);

// Whether `error`, from making a directory, says that its parent is missing.
bool is_missing_parent(const Error& error);

}  // namespace exporter

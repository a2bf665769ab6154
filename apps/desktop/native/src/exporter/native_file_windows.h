/*
 * Defaults the write and close calls to WriteFile and CloseHandle, with Windows' calling
 * convention.
 */
#pragma once

#include "exporter/windows_api.h"

namespace exporter {

using NativeFile = HANDLE;

struct FileCalls {
  BOOL(WINAPI* write)
  (HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) = ::WriteFile;
  BOOL(WINAPI* close)(HANDLE file) = ::CloseHandle;
};

}  // namespace exporter

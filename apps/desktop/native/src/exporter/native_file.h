#pragma once

// The platform's open file and the system calls that write and close one: a descriptor and
// write/close on POSIX systems, a handle and WriteFile/CloseHandle on Windows. Tests substitute
// their own calls to reach endings that real files seldom give: an interrupted write, a write
// that accepts no byte, a failed close.

#if defined(_WIN32)
#include "exporter/native_file_windows.h"
#else
#include "exporter/native_file_posix.h"
#endif

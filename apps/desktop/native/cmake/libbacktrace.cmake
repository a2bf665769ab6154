# GCC's libbacktrace, which GCC ships in its own runtime package (libgcc's -dev package, with
# backtrace.h on GCC's include path): it reads an executable's line tables to name the function,
# source file and line of each frame, in a static executable too. Sets LIBBACKTRACE_LIBRARY and
# LIBBACKTRACE_INCLUDE_DIR, or leaves LIBBACKTRACE_LIBRARY empty where the library is missing;
# failure reports then list frame addresses instead.
#
# clang builds link the same library. Its header is copied to a directory of its own, since
# GCC's whole include directory would shadow clang's built-in headers.
set(LIBBACKTRACE_LIBRARY "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(gcc_driver "${CMAKE_CXX_COMPILER}")
else()
  find_program(gcc_driver NAMES gcc)
endif()
if(gcc_driver)
  execute_process(COMMAND "${gcc_driver}" -print-file-name=libbacktrace.a
                  OUTPUT_VARIABLE backtrace_archive OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  get_filename_component(backtrace_gcc_dir "${backtrace_archive}" DIRECTORY)
  if(IS_ABSOLUTE "${backtrace_archive}" AND EXISTS "${backtrace_archive}"
     AND EXISTS "${backtrace_gcc_dir}/include/backtrace.h")
    set(LIBBACKTRACE_LIBRARY "${backtrace_archive}")
    set(LIBBACKTRACE_INCLUDE_DIR "${CMAKE_CURRENT_BINARY_DIR}/libbacktrace-include")
    configure_file("${backtrace_gcc_dir}/include/backtrace.h"
                   "${LIBBACKTRACE_INCLUDE_DIR}/backtrace.h" COPYONLY)
  endif()
endif()
if(NOT LIBBACKTRACE_LIBRARY)
  message(STATUS "libbacktrace not found (Debian package libgcc-12-dev): backtraces in failure "
                 "reports list addresses only")
endif()

# Checks the documentation host that the proof route's description links to: a plain host name
# (letters, digits, "-" and "."), optionally followed by ":port". Anything else could change the
# link's scheme, path or query.
#
# Included by the project, or run as a script: cmake -DLOCAL_API_DOCS_HOST=... -P docs_host.cmake

function(local_api_check_docs_host host)
  if(NOT host MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR
      "LOCAL_API_DOCS_HOST must be a plain host name (letters, digits, '-' and '.', optionally "
      "followed by ':port'), got '${host}'")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  local_api_check_docs_host("${LOCAL_API_DOCS_HOST}")
endif()

# The npm tool folders under tools/ (openapi-check, api-reference, api-changes) share one pattern:
# each pins its packages in its own package-lock.json and is installed once, by a build step that
# runs `npm ci --ignore-scripts` only when package.json or the lockfile changed. No install script
# runs: none of the pinned packages needs one.
#
# Sets NPM_TOOLS_FOUND, NODE_EXECUTABLE and NPM_EXECUTABLE.
find_program(NODE_EXECUTABLE node)
find_program(NPM_EXECUTABLE npm)
if(NODE_EXECUTABLE AND NPM_EXECUTABLE)
  set(NPM_TOOLS_FOUND TRUE)
else()
  set(NPM_TOOLS_FOUND FALSE)
endif()

# npm_tool(TARGET DIRECTORY [RUN_TIME_ONLY]): a target that installs DIRECTORY's pinned packages
# when needed; with RUN_TIME_ONLY, only those its programs run with (npm ci --omit=dev), not the
# ones for working on it by hand. npm writes node_modules/.package-lock.json on every install; it
# stands for the installed tree.
function(npm_tool target directory)
  set(installed "${directory}/node_modules/.package-lock.json")
  set(omit "")
  if("RUN_TIME_ONLY" IN_LIST ARGN)
    set(omit "--omit=dev")
  endif()
  add_custom_command(
    OUTPUT "${installed}"
    COMMAND "${NPM_EXECUTABLE}" ci ${omit} --ignore-scripts --no-audit --no-fund --loglevel=error
    DEPENDS "${directory}/package.json" "${directory}/package-lock.json"
    WORKING_DIRECTORY "${directory}"
    COMMENT "Installing the pinned packages of ${directory} (npm ci)"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${installed}")
endfunction()

# Where a tool that some checks need is missing: the CHECKS are announced as skipped at configure
# time, and the test NAME reports itself skipped, naming the MISSING tool and the PACKAGES that
# bring it. Where every check must run (EXPORTER_REQUIRE_EVERY_CHECK), the configuration fails
# instead, naming the same.
function(skip_checks name checks missing packages)
  set(reason "${missing} not found (${packages})")
  if(EXPORTER_REQUIRE_EVERY_CHECK)
    message(SEND_ERROR "${checks} must run (EXPORTER_REQUIRE_EVERY_CHECK), but ${reason}")
    return()
  endif()
  message(STATUS "${checks} skipped: ${reason}")
  add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" -E echo "SKIPPED: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED: ")
endfunction()

# Where node and npm are missing: TARGET says what it needs and fails.
function(npm_tool_missing target)
  add_custom_target(${target}
    COMMAND "${CMAKE_COMMAND}" -E echo "${target} needs node and npm: run tools/install-packages"
    COMMAND "${CMAKE_COMMAND}" -E false)
endfunction()

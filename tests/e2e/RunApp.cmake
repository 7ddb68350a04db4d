# Runs zorla-stories once for ctest and checks the outcome:  cmake -DAPP=... -DWORK_DIR=... [...] -P RunApp.cmake
#
#   APP         the zorla-stories binary
#   WORK_DIR    emptied and recreated; the app runs in it, with WORK_DIR/data as its data folder
#   SOURCE_DIR  the source tree, for the paths a script's header names
#   SCRIPT      a script: runs `--headless --scenes DIR [--scene NAME] [ARGS] --script SCRIPT`
#   ARGS        extra arguments, space-separated (with or without a script)
#   EXPECT_RC   the exit code wanted (default 0), or "nonzero"
#   EXPECT_STDERR  a regular expression stderr must match
#
# A script configures its own run in header comments, one per line anywhere in the file:
#   # scenes: tests/e2e/scenes       folder of scene documents (from the source root; default assets/scenes)
#   # scene: E2EStart                 first scene (default: the front end's)
#   # args: --fps 30                  more flags
#   # expect-error: REGEX             the run must fail and stderr match REGEX
#   # expect-file: tree.json          after the run this file must exist in WORK_DIR (a .json must parse)
#   # expect-json: tree.json scenes 0 name = E2EStart
#                                     a value in a JSON file the run left: the file, the keys and array
#                                     indexes down to it, " = ", the value as CMake's string(JSON GET) reads
#                                     it (booleans read ON / OFF, numbers as written)
cmake_minimum_required(VERSION 3.25)

foreach(required APP WORK_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunApp.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED EXPECT_RC)
  set(EXPECT_RC 0)
endif()

set(command "${APP}")
set(expect_files "")
set(expect_json "")
if(DEFINED ARGS)
  separate_arguments(extra UNIX_COMMAND "${ARGS}")
endif()

if(DEFINED SCRIPT)
  set(scenes "${SOURCE_DIR}/assets/scenes")
  set(scene "")
  file(STRINGS "${SCRIPT}" headers REGEX "^#[ \t]*(scenes|scene|args|expect-error|expect-file|expect-json):")
  foreach(header IN LISTS headers)
    string(REGEX MATCH "^#[ \t]*([a-z-]+):[ \t]*(.*)$" _ "${header}")
    set(key "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" value)
    if(key STREQUAL "scenes")
      set(scenes "${SOURCE_DIR}/${value}")
    elseif(key STREQUAL "scene")
      set(scene "${value}")
    elseif(key STREQUAL "args")
      separate_arguments(more UNIX_COMMAND "${value}")
      list(APPEND extra ${more})
    elseif(key STREQUAL "expect-error")
      set(EXPECT_RC nonzero)
      set(EXPECT_STDERR "${value}")
    elseif(key STREQUAL "expect-file")
      list(APPEND expect_files "${value}")
    elseif(key STREQUAL "expect-json")
      list(APPEND expect_json "${value}")
    endif()
  endforeach()
  list(APPEND command --headless --scenes "${scenes}")
  if(NOT scene STREQUAL "")
    list(APPEND command --scene "${scene}")
  endif()
  list(APPEND command ${extra} --script "${SCRIPT}")
else()
  list(APPEND command ${extra})
endif()
list(APPEND command --data-dir "${WORK_DIR}/data")
if(EXPECT_RC STREQUAL "nonzero" AND NOT DEFINED EXPECT_STDERR)
  message(FATAL_ERROR "a failing run must say how it fails: add an '# expect-error: REGEX' header")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/data")

list(JOIN command " " shown)
message(STATUS "running: ${shown}")
execute_process(COMMAND ${command}
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE rc
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 240)
if(NOT out STREQUAL "")
  message(STATUS "stdout:\n${out}")
endif()
if(NOT err STREQUAL "")
  message(STATUS "stderr:\n${err}")
endif()

if(EXPECT_RC STREQUAL "nonzero")
  if(rc STREQUAL "0" OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "expected a failing exit code, got '${rc}'")
  endif()
elseif(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "expected exit code ${EXPECT_RC}, got '${rc}'")
endif()

if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match: ${EXPECT_STDERR}")
endif()

foreach(name IN LISTS expect_files)
  set(path "${WORK_DIR}/${name}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the run left no file '${name}'")
  endif()
  if(name MATCHES "\\.json$")
    file(READ "${path}" content)
    string(JSON type ERROR_VARIABLE json_error TYPE "${content}")
    if(json_error)
      message(FATAL_ERROR "'${name}' is not valid JSON: ${json_error}")
    endif()
  endif()
endforeach()

foreach(check IN LISTS expect_json)
  if(NOT check MATCHES "^([^ ]+)[ ]+(.*[^ ])[ ]+=[ ]+(.*)$")
    message(FATAL_ERROR "malformed expect-json header: '${check}' (write: FILE KEY... = VALUE)")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(wanted "${CMAKE_MATCH_3}")
  set(where "${CMAKE_MATCH_2}")
  separate_arguments(keys UNIX_COMMAND "${where}")
  if(NOT EXISTS "${WORK_DIR}/${name}")
    message(FATAL_ERROR "the run left no file '${name}'")
  endif()
  file(READ "${WORK_DIR}/${name}" content)
  string(JSON actual ERROR_VARIABLE json_error GET "${content}" ${keys})
  if(json_error)
    message(FATAL_ERROR "${name}: ${json_error}")
  endif()
  if(NOT actual STREQUAL wanted)
    message(FATAL_ERROR "${name} at '${where}': expected '${wanted}', found '${actual}'")
  endif()
endforeach()

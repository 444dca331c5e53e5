# Compile time. CI builds every target cold on two cores (scripts/test.sh), and
# most of that time goes into the same headers (the standard library, GoogleTest,
# wx) parsed and their templates compiled again in every file.
#
# Precompiled headers are on everywhere: they cost nothing per edit. Unity builds
# (a target's sources compiled in batches) are for cold builds only: an edit
# recompiles the whole batch, and one file's helpers can clash with another's,
# so scripts/test.sh turns them on and day-to-day builds keep them off.
option(TICKORA_PCH "Precompile the headers most files of a target include" ON)
# The linker of every program ("lld", "gold"; empty: the compiler's own, as a
# user's plain configure has it). A test executable of the sanitized build
# carries its line tables and every library it tests, a few hundred MB: GNU
# ld took 10 to 13 s for the largest on a loaded machine, lld under 4, and
# the sanitized build links some eighty of them (scripts/test.sh uses lld).
set(TICKORA_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, gold), empty for the compiler's default")
if(TICKORA_LINKER)
  # A linker the machine lacks stops the configure with what to do, rather
  # than the first link with the compiler's bare "cannot find ld".
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${TICKORA_LINKER}" TICKORA_LINKER_WORKS_${TICKORA_LINKER})
  if(NOT TICKORA_LINKER_WORKS_${TICKORA_LINKER})
    message(FATAL_ERROR "TICKORA_LINKER=${TICKORA_LINKER}: the compiler cannot link with it. "
                        "Install it (lld: scripts/install-deps.sh --test), or configure with "
                        "-DTICKORA_LINKER= for the compiler's own linker.")
  endif()
  add_link_options(-fuse-ld=${TICKORA_LINKER})
endif()
option(TICKORA_UNITY_BUILD "Compile large targets in batches of sources (cold builds, CI)" OFF)
set(TICKORA_UNITY_BATCH "" CACHE STRING "Override every target's unity batch size (for measuring)")

set(_tickora_pch_std <algorithm> <atomic> <chrono> <functional> <map> <memory> <mutex> <optional> <string>
                     <string_view> <thread> <unordered_map> <utility> <vector>)
set(_tickora_pch_wxbase <wx/string.h> <wx/datetime.h>)
set(_tickora_pch_gui <wx/app.h> <wx/bitmap.h> <wx/button.h> <wx/checkbox.h> <wx/dcclient.h> <wx/dialog.h>
                     <wx/frame.h> <wx/image.h> <wx/log.h> <wx/msgdlg.h> <wx/panel.h> <wx/radiobut.h>
                     <wx/sizer.h> <wx/statbmp.h> <wx/stattext.h> <wx/textctrl.h> <wx/tglbtn.h> <wx/timer.h>)
set(_tickora_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# tickora_precompile(<target> STD|WXBASE|GUI [TEST])
#   STD     the standard library only (stream/ and sim/, which use no wx)
#   WXBASE  and wx's string and date (headless libraries)
#   GUI     and the wx controls most windows use
#   TEST    and GoogleTest/GoogleMock
# Targets that compile the same headers with the same flags share one
# precompiled header (tickora_share_precompiled_headers below): with the
# sanitizers each one is 70-200 MB, and forty of them filled CI's disk.
function(tickora_precompile target kind)
  # With one file there is nothing to share the header with.
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  if(NOT TICKORA_PCH OR _count LESS 2)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY TICKORA_PCH_KIND ${kind} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TICKORA_PCH_TARGETS ${target})
endfunction()

# The headers of a kind (tickora_precompile's arguments) into <out>.
function(_tickora_pch_headers out kind)
  set(_headers ${_tickora_pch_std})
  if("WXBASE" IN_LIST kind OR "GUI" IN_LIST kind)
    list(APPEND _headers ${_tickora_pch_wxbase})
  endif()
  if("GUI" IN_LIST kind)
    list(APPEND _headers ${_tickora_pch_gui})
  endif()
  if("TEST" IN_LIST kind)
    list(APPEND _headers ${_tickora_pch_test})
  endif()
  set(${out} ${_headers} PARENT_SCOPE)
endfunction()

# Runs once every target is declared, so that flags added after
# tickora_precompile() (tickora_headless(), the fuzzers' instrumentation) count.
# Targets of one kind whose own definitions and options match, the project's own
# macros and warnings turned off aside, share a header (-Wpedantic counts: it
# changes what the compiler predefines). It is compiled by a target of its
# own that has just those flags and links only what the kind needs (wx,
# GoogleTest): GCC refuses a header made with a macro the file using it lacks,
# and each target adds some of its own (paths, fmt's). Should a flag that
# matters still differ, GCC says so (-Winvalid-pch, an error with -Werror)
# rather than compile with a mismatched header.
function(tickora_share_precompiled_headers)
  get_property(_targets GLOBAL PROPERTY TICKORA_PCH_TARGETS)
  set(_count 0)
  foreach(_target IN LISTS _targets)
    get_target_property(_kind ${_target} TICKORA_PCH_KIND)
    _tickora_pch_headers(_headers "${_kind}")
    get_target_property(_defs ${_target} COMPILE_DEFINITIONS)
    get_target_property(_opts ${_target} COMPILE_OPTIONS)
    if(NOT _defs)
      set(_defs "")
    endif()
    if(NOT _opts)
      set(_opts "")
    endif()
    list(FILTER _defs EXCLUDE REGEX "^TICKORA_")
    list(FILTER _opts EXCLUDE REGEX "^-Wno-")
    list(SORT _defs)
    # Sorted, but the -O levels and sanitizer switches last and in their own
    # order, where the last one wins (a sanitized build's tests add -O0 and
    # -fno-sanitize=all after the sanitizers' own options).
    set(_levels ${_opts})
    list(FILTER _levels INCLUDE REGEX "^-O|^-f(no-)?sanitize=")
    list(FILTER _opts EXCLUDE REGEX "^-O|^-f(no-)?sanitize=")
    list(SORT _opts)
    list(APPEND _opts ${_levels})
    string(SHA1 _key "${_headers}|${_defs}|${_opts}")
    if(NOT DEFINED _owner_${_key})
      math(EXPR _count "${_count} + 1")
      set(_owner tickora_pch_${_count})
      set(_owner_${_key} ${_owner})
      set(_source ${CMAKE_BINARY_DIR}/pch/${_owner}.cpp)
      file(CONFIGURE OUTPUT ${_source} CONTENT "// Compiles the shared precompiled header.\n")
      add_library(${_owner} OBJECT ${_source})
      set_target_properties(${_owner} PROPERTIES COMPILE_DEFINITIONS "${_defs}" COMPILE_OPTIONS "${_opts}")
      if("WXBASE" IN_LIST _kind)
        target_link_libraries(${_owner} PRIVATE wx::base)
      elseif("GUI" IN_LIST _kind)
        target_link_libraries(${_owner} PRIVATE wx::gui)
      endif()
      if("TEST" IN_LIST _kind)
        # The tests' own directory found GoogleTest; its targets are not seen here.
        find_package(GTest REQUIRED)
        target_link_libraries(${_owner} PRIVATE GTest::gtest GTest::gmock)
      endif()
      target_precompile_headers(${_owner} PRIVATE ${_headers})
    endif()
    target_precompile_headers(${_target} REUSE_FROM ${_owner_${_key}})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tickora_share_precompiled_headers)

# tickora_unity(<target> <batch>): with TICKORA_UNITY_BUILD, compile <batch>
# sources of the target as one file. Batches small enough that two cores stay
# busy to the end of the build, large enough that the shared headers and
# template code are compiled a few times per target instead of once per file.
function(tickora_unity target batch)
  if(NOT TICKORA_UNITY_BUILD)
    return()
  endif()
  if(TICKORA_UNITY_BATCH)
    set(batch ${TICKORA_UNITY_BATCH})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # GCC takes a batched .cpp for a header and warns when a class defined in it
  # (a test fixture, a file's private state) uses the file's anonymous
  # namespace, which only matters for a header included twice. Builds without
  # batches keep the warning, so real headers are still checked. Clang has
  # no such warning (and refuses the option).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tickora_unity_alone(<source>...): sources of a batched target that are
# compiled alone. A program links a batch's object whole when it uses any
# file of it, so a web-view source in a batch brought the web view (WebKit
# and its hundred and fifty libraries, loaded and relocated at every start)
# into each test of the library's other windows, a fifth of a GUI test's
# start; alone, its object is linked only where it is used.
function(tickora_unity_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tickora_test_program(<target>): a test program is linked at a fixed address
# (not position independent), which only a program that is shipped needs to
# be. It starts once per test, and a GUI test program of the sanitized build
# is some 300 MB: the loader's fix-up of a position-independent one (five
# million relocations, the pages they write) was about a fifth of each start's
# CPU time, and a quarter of the file.
function(tickora_test_program target)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()

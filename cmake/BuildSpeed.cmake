# Compile time. CI builds every target cold on two cores (scripts/test.sh), and
# most of that time goes into the same headers (the standard library, GoogleTest,
# wx) parsed and their templates compiled again in every file.
#
# Precompiled headers are on everywhere: they cost nothing per edit. Unity builds
# (a target's sources compiled in batches) are for cold builds only: an edit
# recompiles the whole batch, and one file's helpers can clash with another's,
# so scripts/test.sh turns them on and day-to-day builds keep them off.
option(TICKORA_PCH "Precompile the headers most files of a target include" ON)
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
# Each target compiles its own header with its own flags (wxUSE_GUI=0 or not,
# sanitizers), so the header always matches the files that use it.
function(tickora_precompile target kind)
  # With one file there is nothing to share the header with.
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH _sources _count)
  if(NOT TICKORA_PCH OR _count LESS 2)
    return()
  endif()
  set(_headers ${_tickora_pch_std})
  if(kind STREQUAL "WXBASE" OR kind STREQUAL "GUI")
    list(APPEND _headers ${_tickora_pch_wxbase})
  endif()
  if(kind STREQUAL "GUI")
    list(APPEND _headers ${_tickora_pch_gui})
  endif()
  if("TEST" IN_LIST ARGN)
    list(APPEND _headers ${_tickora_pch_test})
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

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
  # batches keep the warning, so real headers are still checked.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

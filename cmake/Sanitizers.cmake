if(TICKORA_SANITIZE)
  string(REPLACE ";" "," _san "${TICKORA_SANITIZE}")
  message(STATUS "Sanitizers: ${_san}")
  # The sanitizers' reports need line tables, not full debug information.
  # The address and undefined-behaviour checks find the same faults
  # unoptimised, and the optimiser was a third to a half of compiling each
  # library for the build CI runs every test in; the tests mostly wait on
  # windows and sockets. The thread sanitizer is slow enough unoptimised to
  # change what its tests race, so it keeps the -O1 it asks for.
  if(TICKORA_SANITIZE MATCHES "thread")
    set(_san_opt -O1)
  else()
    set(_san_opt -O0)
  endif()
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined ${_san_opt} -g1)
  add_link_options(-fsanitize=${_san})
endif()

# tickora_test_code_when_sanitized(): the current directory's own code
# unoptimised and, with the address and undefined-behaviour sanitizers,
# uninstrumented. Tests, benchmarks and fuzz replays are compiled in a
# sanitized build to be run once or only built: instrumenting their long test
# bodies and optimising them was three quarters of the cold build. The
# libraries they exercise keep both, and the runtime still checks every
# allocation and leak. The thread sanitizer needs every access it is to order
# seen, so its tests stay instrumented.
macro(tickora_test_code_when_sanitized)
  if(TICKORA_SANITIZE)
    add_compile_options(-O0)
    if(NOT TICKORA_SANITIZE MATCHES "thread")
      add_compile_options(-fno-sanitize=all)
    endif()
  endif()
endmacro()

# tickora_busy_code_when_sanitized(): the current directory's code at -O1 in
# a build with the address and undefined-behaviour sanitizers, which keep
# every check they make there. For the simulator: it runs beside every test
# that talks to the broker, for the whole test, and unoptimised it took 39% of
# a market window's test's CPU time (27% at -O1), its own code most of it.
macro(tickora_busy_code_when_sanitized)
  if(TICKORA_SANITIZE AND NOT TICKORA_SANITIZE MATCHES "thread")
    add_compile_options(-O1)
  endif()
endmacro()

# tickora_glib_locks_seen(<program>): under the thread sanitizer, GLib's own
# locks as the GUI libraries take them are made visible to it
# (platform/gtk/GlibLocksSeen.cpp). For a program whose GLib workers build
# GObject classes while the GUI thread does (a file chooser's GIO queries).
function(tickora_glib_locks_seen target)
  if(TICKORA_SANITIZE MATCHES "thread")
    target_link_libraries(${target} PRIVATE tickora_glib_locks_seen)
  endif()
endfunction()

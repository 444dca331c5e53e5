if(TICKORA_SANITIZE)
  string(REPLACE ";" "," _san "${TICKORA_SANITIZE}")
  message(STATUS "Sanitizers: ${_san}")
  # The sanitizers' reports need line tables, not full debug information,
  # and their own guidance is -O1: together they halve the compile time of
  # the build CI runs every test in.
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=${_san})
endif()

# tickora_unoptimised_when_sanitized(): the current directory's own code at
# -O0 in a sanitized build. Tests, benchmarks and fuzz replays are compiled
# there to be run once or only built, and their long test bodies spend two
# thirds of the build in -O1's register allocation and alias analysis; the
# libraries they exercise keep -O1, so the tests run about as fast.
macro(tickora_unoptimised_when_sanitized)
  if(TICKORA_SANITIZE)
    add_compile_options(-O0)
  endif()
endmacro()

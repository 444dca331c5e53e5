# Every project target calls tickora_warnings(); warnings are errors so that
# "zero warnings" is something the build enforces rather than a hope.
function(tickora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
  # GCC's local-only shadowing check; clang (the fuzzers' build) has no such
  # option and refuses it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
endfunction()

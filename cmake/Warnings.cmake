# Every project target calls tickora_warnings(). Where the project checks
# itself (scripts/test.sh, and so CI; the "dev" preset) warnings are errors, so
# that "zero warnings" is something the build enforces rather than a hope. A
# plain configure shows them without stopping: the next compiler's new false
# alarm must not break a user's build of a release.
option(TICKORA_WERROR "Treat the project's warnings as errors (scripts/test.sh and the dev preset turn it on)" OFF)

function(tickora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  if(TICKORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC's local-only shadowing check; clang (the fuzzers' build) has no such
  # option and refuses it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # RapidJSON's member iterators declare == as a member template taking
    # either constness; C++20 tries it reversed too, and clang warns that
    # both fit (they do the same). Any comparison of two of them warns, and
    # the header is not ours to change.
    target_compile_options(${target} PRIVATE -Wno-ambiguous-reversed-operator)
  endif()
endfunction()

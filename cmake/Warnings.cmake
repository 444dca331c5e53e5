# Every project target calls tickora_warnings(); warnings are errors so that
# "zero warnings" is something the build enforces rather than a hope.
function(tickora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Werror)
endfunction()

if(TICKORA_SANITIZE)
  string(REPLACE ";" "," _san "${TICKORA_SANITIZE}")
  message(STATUS "Sanitizers: ${_san}")
  # The sanitizers' reports need line tables, not full debug information,
  # and their own guidance is -O1: together they halve the compile time of
  # the build CI runs every test in.
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=${_san})
endif()

find_program(TICKORA_CCACHE ccache)
if(TICKORA_CCACHE)
  # Precompiled headers change the compiler's view of the source; ccache needs
  # to be told that is fine or it silently caches nothing.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TICKORA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
endif()

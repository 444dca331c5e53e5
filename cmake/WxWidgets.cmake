# Two interface targets instead of one: the engine, stream and every parser
# link only wx::base, so the build itself proves they never reach the GUI.
find_program(WX_CONFIG NAMES wx-config REQUIRED)

function(_tickora_wx_target name libs gui)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE _cflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE _libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(_cflags UNIX_COMMAND "${_cflags}")
  separate_arguments(_libs UNIX_COMMAND "${_libs}")
  set(_defs "")
  set(_incs "")
  set(_opts "")
  foreach(f IN LISTS _cflags)
    if(f STREQUAL "-DwxUSE_GUI=0")
      # Added per target by tickora_headless(), never propagated to GUI code.
    elseif(f MATCHES "^-D(.*)")
      list(APPEND _defs "${CMAKE_MATCH_1}")
    elseif(f MATCHES "^-I(.*)")
      list(APPEND _incs "${CMAKE_MATCH_1}")
    else()
      list(APPEND _opts "${f}")
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_compile_definitions(${name} INTERFACE ${_defs})
  target_include_directories(${name} SYSTEM INTERFACE ${_incs})
  target_compile_options(${name} INTERFACE ${_opts})
  target_link_libraries(${name} INTERFACE ${_libs})
endfunction()

_tickora_wx_target(wx::base "base" OFF)
# wx's XML reader, a base library: headless code may link it.
_tickora_wx_target(wx::xml "base,xml" OFF)
_tickora_wx_target(wx::gui "std,aui,html,propgrid,richtext,webview" ON)

# A headless library compiles its own sources with the GUI switched off, so an
# accidental GUI include is a compile error, not a hidden display dependency.
function(tickora_headless target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
  target_link_libraries(${target} PUBLIC wx::base)
endfunction()

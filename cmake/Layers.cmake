# Each layer is one static library made of every source file under its folders.
# A layer without sources yet is an interface library, so the link line stays the same.

function(hw_layer name)
  cmake_parse_arguments(L "" "" "GLOBS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(g IN LISTS L_GLOBS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${g})
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    hw_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# Console functions and classes register themselves from static constructors, so every
# object file of every layer must reach the executable.
function(hw_link_layers target)
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive engine_ext Game src engine -Wl,--no-whole-archive)
  hw_warnings(${target})
endfunction()

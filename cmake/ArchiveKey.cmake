# The archive key: the 20-character text with which the "*.data" archives are scrambled and
# read back. A build setting with a fixed default; it is never printed. It reaches only the
# targets that make or open archives, through a generated header in the build folder:
#   hw_use_archive_key(<target>)   then   #include "hwArchiveKey.h"   (kHwArchiveKey)
# The scrambling is obfuscation, not protection (docs/archives.md).

include(${CMAKE_CURRENT_LIST_DIR}/ArchiveKeyCheck.cmake)

set(HW_ARCHIVE_KEY "hw7k2m9qr4tz8bx3nd6p" CACHE STRING
    "Archive key: exactly 20 characters of a-z and 0-9")
mark_as_advanced(HW_ARCHIVE_KEY)
hw_check_archive_key("${HW_ARCHIVE_KEY}")

set(HW_ARCHIVE_KEY_DIR ${CMAKE_BINARY_DIR}/generated/archiveKey)
file(CONFIGURE OUTPUT ${HW_ARCHIVE_KEY_DIR}/hwArchiveKey.h
     CONTENT "#pragma once\n// Generated from the HW_ARCHIVE_KEY build setting. Never print it.\ninline constexpr char kHwArchiveKey[] = \"@HW_ARCHIVE_KEY@\";\n"
     @ONLY)

function(hw_use_archive_key target)
  target_include_directories(${target} PRIVATE ${HW_ARCHIVE_KEY_DIR})
endfunction()

# Targets made in other folders get the key once the whole tree is configured.
# harnwick until the game's start-up code (engine_ext) makes the application object.
set(HW_ARCHIVE_KEY_USERS harnwick test_src engine_ext)
function(hw_archive_key_attach)
  foreach(target IN LISTS HW_ARCHIVE_KEY_USERS)
    if(TARGET ${target})
      get_target_property(kind ${target} TYPE)
      if(NOT kind STREQUAL "INTERFACE_LIBRARY")
        hw_use_archive_key(${target})
      endif()
    endif()
  endforeach()
  if(HW_TESTS)
    # The form check itself: a short key and capitals are refused, a good key passes.
    # Values unrelated to the real key, so that test logs never hold it.
    foreach(case short:abcdefghij012345678 capitals:ABCDEFGHIJ0123456789 long:abcdefghij0123456789x
                 symbol:abcdefghij012345678-)
      string(REPLACE ":" ";" parts "${case}")
      list(GET parts 0 name)
      list(GET parts 1 value)
      add_test(NAME archive_key_refuses_${name}
               COMMAND ${CMAKE_COMMAND} -DHW_ARCHIVE_KEY_VALUE=${value}
                       -P ${PROJECT_SOURCE_DIR}/cmake/ArchiveKeyCheck.cmake)
      set_tests_properties(archive_key_refuses_${name} PROPERTIES WILL_FAIL TRUE)
    endforeach()
    add_test(NAME archive_key_accepts_form
             COMMAND ${CMAKE_COMMAND} -DHW_ARCHIVE_KEY_VALUE=abcdefghij0123456789
                     -P ${PROJECT_SOURCE_DIR}/cmake/ArchiveKeyCheck.cmake)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL hw_archive_key_attach)

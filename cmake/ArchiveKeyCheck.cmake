# The archive key's form: exactly 20 characters, each a-z or 0-9. Messages never show the value.
# Run as a script (cmake -DHW_ARCHIVE_KEY_VALUE=... -P ArchiveKeyCheck.cmake) it checks one value.

function(hw_check_archive_key value)
  string(LENGTH "${value}" length)
  string(REGEX MATCH "^[a-z0-9]+$" plain "${value}")
  if(NOT length EQUAL 20 OR NOT plain)
    message(FATAL_ERROR "HW_ARCHIVE_KEY must be exactly 20 characters, each a-z or 0-9 "
                        "(the value given is not shown).")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  hw_check_archive_key("${HW_ARCHIVE_KEY_VALUE}")
endif()

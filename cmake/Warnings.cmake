# Warnings apply to our own targets only; third-party headers come in as system includes.
option(HW_WERROR "Treat warnings as errors in our own code" OFF)

function(hw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(HW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

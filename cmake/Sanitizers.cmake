# Sanitizer variants. HW_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer. HW_TSAN:
# ThreadSanitizer, for the code that starts threads. The two cannot share a build.
if(HW_SANITIZE AND HW_TSAN)
  message(FATAL_ERROR "HW_SANITIZE and HW_TSAN need separate build folders")
endif()
if(HW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(HW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

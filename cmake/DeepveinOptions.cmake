# Warnings and sanitizers shared by every target of the project.
add_library(deepvein_options INTERFACE)
target_compile_options(deepvein_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(deepvein_options INTERFACE ${PROJECT_SOURCE_DIR})

if(DEEPVEIN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(deepvein_options INTERFACE ${_san})
  target_link_options(deepvein_options INTERFACE ${_san})
endif()

if(DEEPVEIN_TSAN)
  if(DEEPVEIN_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: pick one")
  endif()
  set(_tsan -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(deepvein_options INTERFACE ${_tsan})
  target_link_options(deepvein_options INTERFACE ${_tsan})
endif()

if(DEEPVEIN_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs link the fuzzer itself.
  target_compile_options(deepvein_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A layer library: every .cpp under its folder, backends excluded (they are their own targets).
function(deepvein_layer name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _sources EXCLUDE REGEX "/backend/")
  add_library(${name} STATIC ${_sources})
  target_link_libraries(${name} PUBLIC deepvein_options)
endfunction()

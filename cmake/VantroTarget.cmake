# Common compile settings for every target of the project.
function(vantro_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VANTRO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VANTRO_FUZZ)
    # Coverage for the fuzzer in every part it reaches; only the targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# siegeworks_unity(target): with SIEGEWORKS_UNITY the target compiles its files in batches, which
# parse the shared headers and emit the shared inline code once a batch.
function(siegeworks_unity target)
  if(SIEGEWORKS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes every file of a batch but the first for a header and warns about its types
      # with members from an anonymous namespace or its coroutines' frames; the files compiled
      # on their own (SIEGEWORKS_UNITY off) keep the warning.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# siegeworks_unity(target [option]): with SIEGEWORKS_UNITY (or the option given) the target
# compiles its files in batches, which parse the shared headers and instantiate and emit the shared
# templates and inline code once a batch.
function(siegeworks_unity target)
  set(option SIEGEWORKS_UNITY)
  if(ARGC GREATER 1)
    set(option ${ARGV1})
  endif()
  if(${option})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC takes every file of a batch but the first for a header and warns about its types
      # with members from an anonymous namespace or its coroutines' frames; the files compiled
      # on their own (without the option) keep the warning.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

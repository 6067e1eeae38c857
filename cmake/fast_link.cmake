# After a one-file change, re-creating the game's archive and linking the large test binaries is
# most of the rebuild. lld links several times faster than GNU ld, and a thin archive records
# where its objects are instead of copying them.
option(SIEGEWORKS_LLD "Link with lld where the compiler can use it" ON)
option(SIEGEWORKS_THIN_ARCHIVES "Make the static libraries thin archives (GNU or LLVM ar)" ON)

if(SIEGEWORKS_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld SIEGEWORKS_HAS_LLD)
  if(SIEGEWORKS_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

if(SIEGEWORKS_THIN_ARCHIVES)
  execute_process(COMMAND ${CMAKE_AR} --version OUTPUT_VARIABLE ar_version ERROR_QUIET)
  # A thin archive lives only as long as its objects, which is fine in a build folder; the
  # installed game is the executable alone.
  if(ar_version MATCHES "GNU ar|LLVM")
    foreach(lang C CXX)
      set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <LINK_FLAGS> <OBJECTS>")
      set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qST <TARGET> <LINK_FLAGS> <OBJECTS>")
    endforeach()
  endif()
endif()

# Adds every direct subfolder that has a CMakeLists.txt, so areas can grow without touching a shared list.
function(vorlim_add_subdirs)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# vorlim_program_part(lib): an OBJECT library of windows that goes into the program and the Windows tests.
function(vorlim_program_part lib)
  set_property(GLOBAL APPEND PROPERTY VORLIM_PROGRAM_PARTS ${lib})
endfunction()

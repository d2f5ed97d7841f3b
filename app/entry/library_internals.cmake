# The program replaces three pieces of the C++ library's internals (see README.md here). They only work while
# the library's object files define exactly the functions replaced: a function added to one of them would
# bring its object file back (a duplicate definition at best), and one moved elsewhere would leave the
# replacement unused without a word. This check compares the toolchain's libstdc++.a with the sources at
# configure time and stops the build, saying what differs, when they no longer agree.

function(vorlim_check_library_internals)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a
                  OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${archive}" OR NOT EXISTS "${archive}")
    message(FATAL_ERROR "app/entry: no libstdc++.a for ${CMAKE_CXX_COMPILER}; the replacements of the library's "
                        "internals cannot be checked (app/entry/README.md says how to drop them)")
  endif()
  execute_process(COMMAND ${CMAKE_NM} -A --defined-only "${archive}" OUTPUT_VARIABLE symbols ERROR_QUIET)
  string(REPLACE "\n" ";" symbols "${symbols}")

  # object file | what its replaced functions are called in the archive | the source that replaces them
  set(checks
    "functexcept.o|__throw_[a-z_]+|library_errors.cpp"
    "vterminate.o|__verbose_terminate_handler|terminate_handler.cpp"
    "system_error.o|__throw_system_error|system_error_report.cpp")
  foreach(check IN LISTS checks)
    string(REPLACE "|" ";" check "${check}")
    list(GET check 0 object)
    list(GET check 1 pattern)
    list(GET check 2 source)
    set(found "")
    foreach(line IN LISTS symbols)
      # A mangled name ends in its parameters: v (none), i (int), PKc (const char*), PKcz (and ...), Ev.
      if(line MATCHES ":${object}:[0-9a-fA-F]+ T [_A-Za-z0-9]*[0-9](${pattern})(v|i|Ev|PKc|PKcz)$")
        list(APPEND found "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source} lines REGEX "^void (${pattern})\\(")
    set(replaced "")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${pattern}" name "${line}")
      list(APPEND replaced "${name}")
    endforeach()
    list(SORT found)
    list(SORT replaced)
    # system_error.o defines much more; only its one function is replaced.
    if(object STREQUAL "system_error.o")
      set(expected "${replaced}")
    else()
      set(expected "${found}")
    endif()
    if(NOT found OR NOT expected STREQUAL replaced)
      message(FATAL_ERROR "app/entry/${source} no longer matches ${object} of ${archive}:\n"
                          "  the library defines: ${found}\n  the program replaces: ${replaced}\n"
                          "Bring the file in line with the library, or drop it (app/entry/README.md).")
    endif()
  endforeach()
endfunction()

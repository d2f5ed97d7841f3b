# Warnings and sanitizers applied to every target of ours.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(VORLIM_WERROR)
  add_compile_options(-Werror)
endif()

if(VORLIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VORLIM_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Optimised for size: the program spends its time waiting on the system, not in its own code.
  # Given after the configuration's -O3, so it is the one that counts.
  add_compile_options($<$<CONFIG:Release>:-Os>)
  # Link-time optimisation over the whole program takes a fifth off the executable: code inlined and
  # dropped across files, and fewer unwind tables. In one partition, since splitting the link stops the
  # toolchain's compiler on some of the standard library's templates. The link optimises for size too.
  set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  add_link_options($<$<CONFIG:Release>:-Os> $<$<CONFIG:Release>:-flto-partition=one>)
endif()

# Fuzz targets need clang's libFuzzer.
set(VORLIM_CAN_FUZZ OFF)
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VORLIM_CAN_FUZZ ON)
endif()

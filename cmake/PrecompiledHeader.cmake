# Precompiled headers that a second clone's compiler cache still serves.
#
# CMake's own precompiled headers name the build folder, in the header file
# and on every unit's command line, so that no unit of a new clone would be
# found in the cache. These are compiled by cmake/PrecompileHeader.sh, which
# leaves every folder of the build out of the result, and the units read
# them with clang's -include-pch by a path relative to the build folder.
# Clang only; the flags given must be those the units compile with (their
# definitions, include folders and warnings aside).

# vireo_precompile_header(<target> <output> <headers> <flags...>): a target
# that makes <output> from <headers> (a list), read in their order.
function(vireo_precompile_header target output headers)
  add_custom_command(OUTPUT ${output}
    COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/PrecompileHeader.sh ${output} ${headers} --
            ${CMAKE_CXX_COMPILER} ${ARGN} -Xclang -fno-pch-timestamp -fpch-instantiate-templates
            -MD -MF ${output}.d -MT ${output}
    DEPFILE ${output}.d
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/PrecompileHeader.sh ${headers}
    COMMENT "Precompiling ${output}"
    VERBATIM COMMAND_EXPAND_LISTS)
  add_custom_target(${target} DEPENDS ${output})
endfunction()

# The flags every C++ unit of this folder's targets has from the build type
# and the toolchain, for vireo_precompile_header.
function(vireo_build_type_flags out_var)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  set(${out_var} ${flags} -std=c++${CMAKE_CXX_STANDARD} PARENT_SCOPE)
endfunction()

# vireo_units_read_first(<target> <option> <file> [<depends>]): the target's
# C++ units read <file> before their own text through <option> (-include-pch,
# or -include where there is no precompiled header), but those marked
# SKIP_PRECOMPILE_HEADERS (compiled with flags of their own). Call after the
# unity batches are made; a unit shared by several targets gets the option
# once. A unit's recorded dependencies name the headers inside a precompiled
# file but not the file: given <depends>, a new one (other headers or flags)
# rebuilds the unit.
function(vireo_units_read_first target option file)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(skip ${source} SKIP_PRECOMPILE_HEADERS)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    list(FIND options ${option} given)
    if(source MATCHES "\\.(cpp|cc)$" AND NOT skip AND given EQUAL -1)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${option} ${file})
      if(ARGC GREATER 3)
        set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${ARGV3})
      endif()
    endif()
  endforeach()
endfunction()

# vireo_use_precompiled_header(<target> <pch target> <output>): the target's
# units read the header that <pch target> precompiles into <output>.
function(vireo_use_precompiled_header target pch output)
  add_dependencies(${target} ${pch})
  file(RELATIVE_PATH from_build ${CMAKE_BINARY_DIR} ${output})
  vireo_units_read_first(${target} -include-pch ${from_build} ${output})
endfunction()

# Unity builds: most of a unit's compile time goes to the headers that every
# unit includes, so a unity build compiles a target's units in batches.
#
# CMake's own unity files include their units by absolute path, which differs
# between two clones of the tree and so defeats the compiler cache. These
# batches include their units by paths relative to the batch file, so every
# clone writes the same batches and the cache serves a second clone. Units are
# batched within their own folder, so adding a file changes the batches of
# that folder only, unless VIREO_UNITY_ACROSS_FOLDERS is set.
#
# The option is off by default, so a developer's own build compiles one unit
# at a time and shows a unit that does not compile on its own. A unit whose
# file-local names clash with another's is marked SKIP_UNITY_BUILD_INCLUSION
# and compiled on its own.

option(VIREO_UNITY "Compile the libraries and test programs in batches" OFF)
# The test programs may be batched apart from the libraries: ON or OFF, or
# empty to follow VIREO_UNITY (tests/CMakeLists.txt applies it).
set(VIREO_UNITY_TESTS "" CACHE STRING "Compile the test programs in batches (ON, OFF, or empty: as VIREO_UNITY)")
# Up to 64 units of one folder: the library compiles in about a tenth less
# CPU time than in batches of 16 (sixteen took a fifth less than eight), which
# a cold two-core run needs more than it needs the parallelism (most folders
# hold fewer units than that).
set(VIREO_UNITY_BATCH 64 CACHE STRING "Units per unity batch")
# Set (as a variable) where a target's batches may hold units of several of
# its folders (tests/CMakeLists.txt).
set(VIREO_UNITY_ACROSS_FOLDERS OFF)

# vireo_unity_sources(<target>): call where the target is defined, after its
# sources and source properties are set.
function(vireo_unity_sources target)
  if(NOT VIREO_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(kept)
  set(grouped)
  foreach(src IN LISTS sources)
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${src} GENERATED)
    if(alone OR generated OR NOT src MATCHES "\\.cpp$")
      list(APPEND kept ${src})
    else()
      list(APPEND grouped ${src})
    endif()
  endforeach()
  list(SORT grouped)

  set(batches)
  set(batch)
  set(batch_dir)
  set(count 0)
  foreach(src IN LISTS grouped ITEMS "")
    get_filename_component(src_dir "${src}" DIRECTORY)
    list(LENGTH batch size)
    if(size GREATER 0 AND (src STREQUAL "" OR size EQUAL VIREO_UNITY_BATCH
                           OR (NOT VIREO_UNITY_ACROSS_FOLDERS AND NOT src_dir STREQUAL batch_dir)))
      set(content "// Generated unity batch: the units below, compiled as one.\n")
      foreach(unit IN LISTS batch)
        file(RELATIVE_PATH rel ${out_dir} ${unit})
        string(APPEND content "#include \"${rel}\"\n")
      endforeach()
      set(batch_file ${out_dir}/batch_${count}.cpp)
      file(GENERATE OUTPUT ${batch_file} CONTENT "${content}")
      # The folder its units come from, for flags given by folder.
      set_source_files_properties(${batch_file} PROPERTIES VIREO_UNITY_FOLDER "${batch_dir}")
      list(APPEND batches ${batch_file})
      math(EXPR count "${count} + 1")
      set(batch)
    endif()
    if(NOT src STREQUAL "")
      list(APPEND batch ${src})
      set(batch_dir "${src_dir}")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
  # A batch names its units by paths from its own folder.
  file(RELATIVE_PATH root_from_batches ${out_dir} ${CMAKE_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" root_from_batches "${root_from_batches}")
  vireo_source_path_maps(batch_maps ${out_dir}/${root_from_batches})
  target_compile_options(${target} PRIVATE ${batch_maps})
  # A unit's file-local test fixtures sit in an included file of the batch,
  # which GCC would otherwise report as if they were in a header.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
endfunction()

# The source paths that __FILE__ gives, and with it every assertion's text:
# relative to the tree's root, an engine source relative to SQLEngine/ (as
# the engine's own raise sites name their sources), never the clone's or the
# build's folder. The compiler cache shares objects between clones, so a path
# of one clone would otherwise show up in another's messages.
#
# clang takes the longest matching prefix, GCC the last one given: the
# narrower maps come last.

# vireo_source_path_maps(<out_var> <root>): the options for sources reached
# through <root>, a path that stands for the tree's root.
function(vireo_source_path_maps out_var root)
  set(${out_var} -fmacro-prefix-map=${root}/= -fmacro-prefix-map=${root}/SQLEngine/= PARENT_SCOPE)
endfunction()

vireo_source_path_maps(vireo_root_maps ${CMAKE_SOURCE_DIR})
add_compile_options(${vireo_root_maps})
# Units generated into the build folder are named from it.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  add_compile_options(-fmacro-prefix-map=${CMAKE_BINARY_DIR}/=)
endif()

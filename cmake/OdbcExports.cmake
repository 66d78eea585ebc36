# A shared library of the driver exports the ODBC functions of the entry
# layer and SQLDriverLoad, nothing else: a driver manager or application that
# also links another copy of the libraries below must not bind to ours, and
# ours must not bind to theirs.
#
# The list is read from the entry layer's table of export lines, so the table
# stays the one place that names the exports.
set(VIREO_ODBC_EXPORT_TABLE ${CMAKE_SOURCE_DIR}/Include/ODBC/ExportLines.h)
set(VIREO_ODBC_EXPORT_MAP ${CMAKE_BINARY_DIR}/generated/odbc-exports.map)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VIREO_ODBC_EXPORT_TABLE})
file(STRINGS ${VIREO_ODBC_EXPORT_TABLE} VIREO_ODBC_EXPORT_ROWS REGEX "^ *{ \"SQL[A-Za-z]+\", ")
set(VIREO_ODBC_EXPORT_NAMES)
foreach(row IN LISTS VIREO_ODBC_EXPORT_ROWS)
  string(REGEX REPLACE "^ *{ \"(SQL[A-Za-z]+)\",.*$" "\\1" name "${row}")
  list(APPEND VIREO_ODBC_EXPORT_NAMES ${name})
endforeach()
list(LENGTH VIREO_ODBC_EXPORT_NAMES VIREO_ODBC_EXPORT_COUNT)
if(NOT VIREO_ODBC_EXPORT_COUNT EQUAL 91)
  message(FATAL_ERROR
          "${VIREO_ODBC_EXPORT_TABLE}: ${VIREO_ODBC_EXPORT_COUNT} exports read, 91 expected")
endif()
list(APPEND VIREO_ODBC_EXPORT_NAMES SQLDriverLoad)
list(JOIN VIREO_ODBC_EXPORT_NAMES ";\n    " VIREO_ODBC_EXPORT_LIST)
file(CONFIGURE OUTPUT ${VIREO_ODBC_EXPORT_MAP}
     CONTENT "{\n  global:\n    ${VIREO_ODBC_EXPORT_LIST};\n  local:\n    *;\n};\n")

# vireo_odbc_exports(<target>): limit a shared library's exported symbols to
# the ODBC functions. Exports that no unit defines yet are simply absent.
function(vireo_odbc_exports target)
  # Names of exports still to come are not an error.
  target_link_options(${target} PRIVATE "LINKER:--version-script=${VIREO_ODBC_EXPORT_MAP}"
                      "LINKER:--undefined-version")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VIREO_ODBC_EXPORT_MAP})
endfunction()

# Relative relocations packed (DT_RELR): the table the loader reads and
# applies at every load shrinks from about a megabyte to a few kilobytes.
# GNU ld marks such a library as needing a C library that reads the packed
# form (glibc 2.36 or later) and packs only when the C library has it; lld
# 14 does not pack, and mold 1.x packs without the mark, which the loader
# refuses, so a driver that packs is linked with GNU ld (two to three
# seconds). Not under the sanitizers: nobody measures their memory, and GNU
# ld takes them three times as long as lld. Off by default: a shipped driver must still load where the
# C library is older than 2.36 (Ubuntu 22.04 has 2.35), for about 0.9 MiB less
# per process.
include(CheckLinkerFlag)
option(VIREO_DRIVER_PACKED_RELOCATIONS
       "Link the loadable drivers with packed relative relocations (needs glibc 2.36 where they load)" OFF)
set(VIREO_DRIVER_SANITIZED OFF)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(VIREO_DRIVER_SANITIZED ON)
endif()
set(VIREO_DRIVER_PACKS OFF)
if(VIREO_DRIVER_PACKED_RELOCATIONS AND NOT VIREO_DRIVER_SANITIZED)
  check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs" VIREO_DRIVER_RELR_LINKS)
  set(VIREO_DRIVER_PACKS ${VIREO_DRIVER_RELR_LINKS})
endif()

# vireo_loadable_driver(<target>): a driver library that a driver manager
# loads, made of the target's own sources over the library. Only the units
# that the ODBC functions reach go in: the others (the SQL engine, which the
# Vozoro driver never builds, among them) would be mapped, relocated and
# partly paged in at every load. No unit of the library registers itself at
# start-up, so nothing is lost by leaving units out; a name that stays
# unresolved fails the link instead of the driver's load (but under the
# sanitizers, whose runtime only the program links).
function(vireo_loadable_driver target)
  target_link_libraries(${target} PRIVATE vireo)
  list(TRANSFORM VIREO_ODBC_EXPORT_NAMES PREPEND "LINKER:--undefined=" OUTPUT_VARIABLE pulled)
  target_link_options(${target} PRIVATE ${pulled})
  if(NOT VIREO_DRIVER_SANITIZED)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
  if(VIREO_DRIVER_PACKS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd "LINKER:-z,pack-relative-relocs")
    set_target_properties(${target} PROPERTIES VIREO_GNU_LD ON)
  endif()
  vireo_odbc_exports(${target})
endfunction()

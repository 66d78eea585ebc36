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

#ifndef VIREO_CMAKE_LIBRARYPRELUDE_H
#define VIREO_CMAKE_LIBRARYPRELUDE_H

// The standard headers that nearly every unit of the library reads anyway,
// read first by each (precompiled for clang, see CMakeLists.txt): they were
// most of what a unit of its own cost to compile. Nothing here that could
// change which overload a unit's call picks.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#endif

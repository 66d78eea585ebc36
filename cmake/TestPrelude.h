#ifndef VIREO_CMAKE_TESTPRELUDE_H
#define VIREO_CMAKE_TESTPRELUDE_H

// What every test unit reads first, after the library units' standard headers
// (cmake/LibraryPrelude.h), precompiled once per configuration (see
// tests/CMakeLists.txt): GoogleTest and GoogleMock, which cost more to parse
// than most test files cost to compile, and the standard headers that many
// tests read besides. A unit that uses none of them loads only what it uses
// of the precompiled file. Standard headers only: nothing here that could
// change which overload a unit's call picks.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <random>
#include <regex>
#include <thread>

#endif

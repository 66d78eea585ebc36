#ifndef VIREO_CMAKE_LIBRARYPRELUDE_H
#define VIREO_CMAKE_LIBRARYPRELUDE_H

// The standard headers that many units of the library read anyway, read
// first by each (precompiled for clang, see CMakeLists.txt): they were most
// of what a unit of its own cost to compile, and a unit that reads none of
// them loads only what it uses of the precompiled file. Standard headers
// only: nothing here that could change which overload a unit's call picks.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#endif

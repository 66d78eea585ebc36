#pragma once

// The stand-in's container names are plain aliases of the standard types.
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Aws
{
    using String = std::string;
    using OStringStream = std::ostringstream;
    using StringStream = std::stringstream;
    using IOStream = std::iostream;
    template <typename T> using Vector = std::vector<T>;
    template <typename K, typename V> using Map = std::map<K, V>;
}

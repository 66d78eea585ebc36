#ifndef VIREO_SUPPORT_STARTSWITHCI_H
#define VIREO_SUPPORT_STARTSWITHCI_H

#include <string>

namespace Vireo
{
namespace Support
{
    // Whether in_text begins with in_prefix, ignoring ASCII case. An empty
    // prefix ends the process.
    bool StartsWithCI(const std::string& in_text, const std::string& in_prefix);
}
}

#endif

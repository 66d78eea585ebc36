/*
 * Prefix test that leaves the comparison to DoesStringBeginWithCI, after asserting that the prefix
 * isn't empty.
 */
#include "Support/StartsWithCI.h"

#include "Support/Vireo.h"
#include "Support/vireo_string.h"

namespace Vireo
{
namespace Support
{
    bool StartsWithCI(const std::string& in_text, const std::string& in_prefix)
    {
        VIREO_ABORT_ASSERT(!in_prefix.empty());
        return DoesStringBeginWithCI(in_text, in_prefix);
    }
}
}

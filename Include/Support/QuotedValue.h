#ifndef VIREO_SUPPORT_QUOTEDVALUE_H
#define VIREO_SUPPORT_QUOTEDVALUE_H

#include <cstddef>
#include <string>

namespace Vireo
{
namespace Support
{
    // A value's text as a diagnostic quotes it. A value can be as long as
    // the service sends it, megabytes; quoted whole, its message could not
    // be read back (SQLGetDiagRec counts in SQLSMALLINT) or rendered at all.
    class QuotedValue
    {
    public:
        // What a value that failed to convert is cut to.
        static constexpr std::size_t MAX_QUOTED_BYTES = 64;

        // in_text whole when it has at most in_maxBytes bytes; else its first
        // in_maxBytes bytes or fewer (never part of a UTF-8 character), "..."
        // and its length, as in "12345... (1048576 bytes)".
        static std::string Cut(const char* in_text, std::size_t in_length,
                               std::size_t in_maxBytes = MAX_QUOTED_BYTES);
    };
}
}

#endif

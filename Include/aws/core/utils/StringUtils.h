#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstddef>
#include <cstdint>

namespace Aws
{
namespace Utils
{
    class StringUtils
    {
    public:
        // A-Z a-z 0-9 "-" "_" "." "~" kept, every other byte "%XX" (upper-case hex).
        static Aws::String URLEncode(const char* in_text);
        static Aws::String URLEncode(const Aws::String& in_text);

        // "%XX" in either case becomes the byte, "+" a blank; a "%" without two
        // hex digits is kept as it is.
        static Aws::String URLDecode(const char* in_text);

        // Parts between delimiters, empty parts skipped; the last of in_maxParts
        // parts holds the rest of the text.
        static Aws::Vector<Aws::String> Split(const Aws::String& in_text, char in_delimiter,
                                              size_t in_maxParts = SIZE_MAX);

        static Aws::String ToLower(const char* in_text);

        // Without leading and trailing ASCII white space.
        static Aws::String Trim(const char* in_text);

        // Decimal text with an optional sign; anything else, or out of range, 0.
        static std::int64_t ConvertToInt64(const char* in_text);
    };
}
}

/*
 * Shortens long text for display and notes its full size in bytes.
 */
#include "Support/QuotedValue.h"

namespace Vireo
{
namespace Support
{
    std::string QuotedValue::Cut(const char* in_text, std::size_t in_length, std::size_t in_maxBytes)
    {
        if (nullptr == in_text)
        {
            return std::string();
        }
        if (in_length <= in_maxBytes)
        {
            return std::string(in_text, in_length);
        }
        // Cut before a continuation byte, never inside a character.
        std::size_t length = in_maxBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. For bytes 61 C3 A9 62 and a limit
        // of 2, A9 at index 2 moves the cut back to 1, giving "a... (4 bytes)".
        while ((0 < length) && (0x80 == (static_cast<unsigned char>(in_text[length]) & 0xC0)))
        {
            --length;
        }
        return std::string(in_text, length) + "... (" + std::to_string(in_length) + " bytes)";
    }
}
}

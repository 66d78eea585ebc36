#ifndef VIREO_RUR_RURCODEPOINTORDER_H
#define VIREO_RUR_RURCODEPOINTORDER_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The byte-wise collation's order of text: code-point order in every
    // Unicode form, which UTF-8's and UTF-32BE's bytes give as they stand
    // and UTF-16's and UTF-32LE's do not, and byte order in every other
    // encoding. So one value sorts alike whichever form the engine holds it
    // in. A trailing part of a code unit, which well-formed text never has,
    // sorts by its bytes after the whole units before it.
    class RURCodePointOrder
    {
    public:
        // How an encoding's values are brought into that order.
        enum Form
        {
            BYTES,
            UTF16_LE,
            UTF16_BE,
            UTF32_LE
        };

        static Form FormOf(Support::EncodingType in_encoding);

        // Negative, zero or positive as the first sorts before, equal to or
        // after the second; nothing is trimmed. Reads the operands in place.
        static vireo_int32 Compare(Form in_form, const unsigned char* in_string1, vireo_uint32 in_length1,
                                   const unsigned char* in_string2, vireo_uint32 in_length2);

        // Writes the in_length bytes of the value into out_ordered in a form
        // whose byte order is Compare's: each whole code unit big-endian, a
        // UTF-16 surrogate above the units of U+E000 to U+FFFF; BYTES
        // copies the value, which is in that form already.
        static void ToOrderedBytes(Form in_form, const unsigned char* in_value, vireo_uint32 in_length,
                                   unsigned char* out_ordered);

        // The inverse of ToOrderedBytes, in place.
        static void FromOrderedBytes(Form in_form, unsigned char* io_value, vireo_uint32 in_length);

    private:
        RURCodePointOrder() = delete;
    };
}
}

#endif

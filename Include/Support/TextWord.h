#ifndef VIREO_SUPPORT_TEXTWORD_H
#define VIREO_SUPPORT_TEXTWORD_H

#include <cstring>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Eight bytes of text as one word, so that the number and date readers
    // test and take their digits eight at a time. The caller answers for
    // the eight bytes being there.
    class TextWord
    {
    public:
        // The bytes at in_text, the first in the word's lowest byte on
        // either byte order.
        static vireo_uint64 Read(const char* in_text)
        {
            vireo_uint64 word = 0;
            std::memcpy(&word, in_text, sizeof(word));
#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
            word = __builtin_bswap64(word);
#endif
            return word;
        }

        // The top bit of each byte of in_word that is no ASCII digit: a digit
        // XOR "0" is below ten, which adding 0x76 keeps below 0x80, and no
        // byte carries into the next, so each byte is judged alone.
        static vireo_uint64 NonDigitBytes(vireo_uint64 in_word)
        {
            const vireo_uint64 x = in_word ^ 0x3030303030303030ULL;
            return (((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL;
        }
    };
}
}

#endif

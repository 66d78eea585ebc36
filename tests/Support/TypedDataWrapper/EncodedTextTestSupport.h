#ifndef VIREO_TESTS_ENCODEDTEXTTESTSUPPORT_H
#define VIREO_TESTS_ENCODEDTEXTTESTSUPPORT_H

#include <string>
#include <vector>

#include "Support/EncodingInfo.h"

namespace TypedDataTestHelpers
{
    // ASCII text as a column's encoding holds it, whatever the host's byte
    // order: one code unit a character, the character in its low byte.
    inline std::vector<unsigned char> EncodedText(const std::string& in_text,
                                                  Vireo::Support::EncodingType in_encoding)
    {
        using namespace Vireo::Support;
        const bool isWide = (ENC_UTF16_LE <= in_encoding) && (in_encoding <= ENC_UTF32_BE);
        const size_t width = !isWide ? 1 : ((in_encoding <= ENC_UTF16_BE) ? 2 : 4);
        const bool isBigEndian = (ENC_UTF16_BE == in_encoding) || (ENC_UTF32_BE == in_encoding);
        std::vector<unsigned char> bytes;
        for (char c : in_text)
        {
            std::vector<unsigned char> unit(width, 0);
            unit[isBigEndian ? width - 1 : 0] = static_cast<unsigned char>(c);
            bytes.insert(bytes.end(), unit.begin(), unit.end());
        }
        return bytes;
    }
}

#endif

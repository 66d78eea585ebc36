#ifndef VIREO_TESTS_RUR_ENCODEDTEXT_H
#define VIREO_TESTS_RUR_ENCODEDTEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <unicode/unistr.h>

#include "Support/EncodingInfo.h"

namespace RURTestHelpers
{
    // UTF-8 text in the encoding, through ICU; false when the encoding
    // cannot hold the text. Never a null pointer, not even for the empty
    // value.
    inline bool EncodeIn(const std::string& in_utf8, Vireo::Support::EncodingType in_encoding,
                         std::vector<unsigned char>& out_bytes)
    {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(in_utf8);
        const char* name = Vireo::Support::EncodingInfo::GetEncodingName(in_encoding);
        const int32_t needed = text.extract(0, text.length(), nullptr, 0, name);
        std::vector<char> bytes(static_cast<std::size_t>(needed) + 4, 0);
        text.extract(0, text.length(), bytes.data(), static_cast<uint32_t>(bytes.size()), name);
        out_bytes.reserve(static_cast<std::size_t>(needed) + 1);
        out_bytes.assign(bytes.begin(), bytes.begin() + needed);
        const icu::UnicodeString back(bytes.data(), needed, name);
        return back == text;
    }

    // Every control character and DEL: a pattern of them leaves no unit free
    // for a stand-in.
    inline std::string ControlCharacters()
    {
        std::string controls;
        for (char c = 1; c < 0x20; ++c)
        {
            controls += c;
        }
        return controls + "\x7F";
    }
}

#endif

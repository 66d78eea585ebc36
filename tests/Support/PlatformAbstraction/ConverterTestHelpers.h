#ifndef VIREO_TESTS_CONVERTERTESTHELPERS_H
#define VIREO_TESTS_CONVERTERTESTHELPERS_H

// Helpers of the text-converter tests: byte strings written in hex, ICU as
// the oracle, and a platform that lives for one scope.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include "Support/Platform.h"
#include "Support/vireo_wstring.h"

namespace VireoTest
{
    typedef std::string Bytes;

    // "61 C3 A9" -> the three bytes.
    inline Bytes Hex(const char* in_hex)
    {
        Bytes out;
        for (const char* p = in_hex; *p;)
        {
            if (' ' == *p)
            {
                ++p;
                continue;
            }
            out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
            p += 2;
        }
        return out;
    }

    inline std::string ToHex(const Bytes& in_bytes)
    {
        std::string out;
        char cell[4];
        for (unsigned char c : in_bytes)
        {
            snprintf(cell, sizeof(cell), out.empty() ? "%02X" : " %02X", c);
            out += cell;
        }
        return out;
    }

    inline const unsigned char* Data(const Bytes& in_bytes)
    {
        return reinterpret_cast<const unsigned char*>(in_bytes.data());
    }

    // UTF-16 text as a wide string, whatever the route.
    inline Vireo::Support::vireo_wstring W(const std::u16string& in_units)
    {
        return Vireo::Support::vireo_wstring(in_units.data(),
                                             static_cast<vireo_int32>(2 * in_units.size()),
                                             Vireo::Support::ENC_UTF16_LE);
    }

    // ICU's own conversion with its default callbacks: the oracle.
    inline Bytes IcuConvert(const char* in_from, const char* in_to, const Bytes& in_input)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* from = ucnv_open(in_from, &status);
        UConverter* to = ucnv_open(in_to, &status);
        std::vector<char> out(in_input.size() * 8 + 16);
        char* target = out.data();
        const char* source = in_input.data();
        ucnv_convertEx(to, from, &target, out.data() + out.size(), &source,
                       in_input.data() + in_input.size(), nullptr, nullptr, nullptr, nullptr, true,
                       true, &status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        ucnv_close(from);
        ucnv_close(to);
        return Bytes(out.data(), target);
    }

    // UTF-16 text encoded by one whole-buffer ICU call on a fresh converter
    // (stateful encodings begin with their announcer and end in their
    // initial shift state).
    inline Bytes IcuEncode(const std::u16string& in_units, const char* in_to)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* to = ucnv_open(in_to, &status);
        std::vector<char> out(in_units.size() * 8 + 16);
        const int32_t length =
            ucnv_fromUChars(to, out.data(), static_cast<int32_t>(out.size()), in_units.data(),
                            static_cast<int32_t>(in_units.size()), &status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        ucnv_close(to);
        return Bytes(out.data(), U_SUCCESS(status) ? length : 0);
    }

    // Bytes decoded by one whole-buffer ICU call, as UTF-16LE bytes.
    inline Bytes IcuDecode(const Bytes& in_bytes, const char* in_from)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* from = ucnv_open(in_from, &status);
        std::u16string out(in_bytes.size() * 2 + 8, u'\0');
        const int32_t length =
            ucnv_toUChars(from, &out[0], static_cast<int32_t>(out.size()), in_bytes.data(),
                          static_cast<int32_t>(in_bytes.size()), &status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        ucnv_close(from);
        return Bytes(reinterpret_cast<const char*>(out.data()),
                     2 * static_cast<size_t>(U_SUCCESS(status) ? length : 0));
    }

    // The process platform for one scope (tests start and end without one).
    class ScopedPlatform
    {
    public:
        ScopedPlatform()
        {
            Vireo::Support::Platform::InitializePlatform();
        }

        ~ScopedPlatform()
        {
            Vireo::Support::Platform::UninitializePlatform();
        }

        ScopedPlatform(const ScopedPlatform&) = delete;
        ScopedPlatform& operator=(const ScopedPlatform&) = delete;
    };
}

#endif

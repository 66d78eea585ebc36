#include "Support/EncodingInfo.h"

#include <cmath>
#include <cstring>

#include "Support/ErrorException.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The most code units one code point takes (index = EncodingType).
        const vireo_uint8 s_maxCodeUnitsInCodePoint[ENC_MAX + 1] = {
            4, 2, 2, 1, 1, 1, 1, 1, 1, 1, // 0..9
            1, 1, 1, 1, 1, 1, 2, 6, 2, 3, // 10..19
            2, 2, 8, 2, 6, 6, 2, 8, 8, 1, // 20..29
            1, 1, 2, 2, 1, 2, 1, 2, 2, 2, // 30..39
            1, 1, 1, 1, 1, 2, 1, 1, 1, 1, // 40..49
            1, 2, 1, 2, 2, 2, 2, 2, 2, 2, // 50..59
            2, 2, 1, 2, 2, 2, 1, 4, 1, 1, // 60..69
            2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 70..79
            2, 2, 1, 1, 1, 1, 1, 1, 1, 2, // 80..89
            2, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 90..99
            1, 1, 1, 1, 1, 1, 1, 1, 1, 2, // 100..109
            2, 2, 2, 2, 2, 2, 2, 2, 2, 3, // 110..119
            2, 2, 2, 2, 2, 3, 2, 3, 3, 3, // 120..129
            2, 2, 2, 3, 2, 2, 3, 2, 2, 2, // 130..139
            6, // 140..140
        };

        bool IsInCatalogue(EncodingType in_encType)
        {
            return static_cast<vireo_uint32>(in_encType) <= static_cast<vireo_uint32>(ENC_MAX);
        }

        bool IsAsciiCompatible(EncodingType in_encType)
        {
            return IsInCatalogue(in_encType) && Impl::s_isAsciiCompatible[in_encType];
        }

        // Counts code units of in_unitSize bytes up to the first all-zero unit;
        // byte-wise, so byte order and alignment do not matter.
        vireo_size_t CountUnitsBeforeNul(const void* in_text, vireo_size_t in_unitSize)
        {
            static const unsigned char zeros[4] = {0, 0, 0, 0};
            const unsigned char* unit = static_cast<const unsigned char*>(in_text);
            vireo_size_t count = 0;
            while (0 != memcmp(unit, zeros, in_unitSize))
            {
                unit += in_unitSize;
                ++count;
            }
            return count;
        }
    }

    namespace Impl
    {
        const bool s_isAsciiCompatible[ENC_MAX + 1] = {
            true, false, false, false, false, true, true, true, true, true, // 0..9
            true, true, true, true, true, true, true, false, false, false, // 10..19
            true, false, false, false, false, false, false, false, false, true, // 20..29
            true, true, false, true, true, true, true, false, false, false, // 30..39
            true, false, false, false, false, false, false, false, false, false, // 40..49
            false, false, false, false, true, true, true, true, true, true, // 50..59
            true, true, false, false, false, false, false, false, true, true, // 60..69
            true, false, false, false, false, false, false, false, false, false, // 70..79
            false, false, true, true, false, true, true, true, true, true, // 80..89
            false, true, true, true, true, true, true, true, true, true, // 90..99
            true, true, true, true, true, true, true, true, true, false, // 100..109
            false, false, false, false, false, false, false, false, false, false, // 110..119
            false, false, false, false, false, false, false, false, false, false, // 120..129
            false, false, false, false, false, false, false, false, false, false, // 130..139
            true, // 140..140
        };
    }

    const char* EncodingInfo::GetEncodingName(EncodingType in_encType)
    {
        return ICUUtils::GetEncoding(in_encType);
    }

    EncodingType EncodingInfo::GetEncodingEnum(const std::string& in_name)
    {
        return ICUUtils::GetEncodingEnum(in_name);
    }

    vireo_uint8 EncodingInfo::GetNumBytesInCodeUnit(EncodingType in_encType)
    {
        switch (in_encType)
        {
            case ENC_UTF16_LE:
            case ENC_UTF16_BE:
                return 2;
            case ENC_UTF32_LE:
            case ENC_UTF32_BE:
                return 4;
            default:
                return 1;
        }
    }

    vireo_uint8 EncodingInfo::GetMaxCodeUnitsInCodePoint(EncodingType in_encType)
    {
        return IsInCatalogue(in_encType) ? s_maxCodeUnitsInCodePoint[in_encType] : 2;
    }

    vireo_uint8 EncodingInfo::GetMaxBytesInCodePoint(EncodingType in_encType)
    {
        return static_cast<vireo_uint8>(GetMaxCodeUnitsInCodePoint(in_encType) *
                                        GetNumBytesInCodeUnit(in_encType));
    }

    vireo_uint64 EncodingInfo::DoGetMaxBytesAfterConversion(vireo_uint64 in_numBytes,
                                                            EncodingType in_sourceEncoding,
                                                            EncodingType in_targetEncoding)
    {
        if (in_sourceEncoding == in_targetEncoding)
        {
            return in_numBytes;
        }

        double factor = GetMaxBytesInCodePoint(in_targetEncoding);
        if (ENC_US_ASCII == in_sourceEncoding)
        {
            if (IsAsciiCompatible(in_targetEncoding))
            {
                return in_numBytes;
            }
        }
        else if ((ENC_UTF16_LE == in_sourceEncoding) || (ENC_UTF16_BE == in_sourceEncoding))
        {
            // Two bytes at least per code point.
            factor /= 2;
        }
        else if ((ENC_UTF32_LE == in_sourceEncoding) || (ENC_UTF32_BE == in_sourceEncoding))
        {
            factor /= 4;
        }

        // 2^64 exactly; a product at or above it has no 64-bit bound.
        static const double twoTo64 = 18446744073709551616.0;
        const double product = std::ceil(static_cast<double>(in_numBytes) * factor);
        if (product >= twoTo64)
        {
            return ~static_cast<vireo_uint64>(0);
        }
        return static_cast<vireo_uint64>(product);
    }

    template <typename T>
    vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion(T in_numBytes,
                                                          EncodingType in_sourceEncoding,
                                                          EncodingType in_targetEncoding)
    {
        const vireo_uint64 bound = DoGetMaxBytesAfterConversion(
            VIREO_NUMBER_CAST(vireo_uint64, in_numBytes), in_sourceEncoding, in_targetEncoding);
        return (bound < VIREO_UINT32_MAX) ? static_cast<vireo_uint32>(bound) : VIREO_UINT32_MAX;
    }

    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<int>(int, EncodingType,
                                                                        EncodingType);
    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<long>(long, EncodingType,
                                                                         EncodingType);
    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<long long>(
        long long, EncodingType, EncodingType);
    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned int>(
        unsigned int, EncodingType, EncodingType);
    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned long>(
        unsigned long, EncodingType, EncodingType);
    template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned long long>(
        unsigned long long, EncodingType, EncodingType);

    vireo_uint64 EncodingInfo::DoGetMaxCodeUnitsAfterConversion(vireo_uint64 in_count,
                                                                EncodingType in_targetEncoding)
    {
        const vireo_uint64 maxUnits = GetMaxCodeUnitsInCodePoint(in_targetEncoding);
        if (in_count > (~static_cast<vireo_uint64>(0)) / maxUnits)
        {
            return ~static_cast<vireo_uint64>(0);
        }
        return in_count * maxUnits;
    }

    vireo_int32 EncodingInfo::GetNullTerminatedStringLength(const void* in_text,
                                                           EncodingType in_encType)
    {
        const vireo_size_t unitSize = GetNumBytesInCodeUnit(in_encType);
        if (1 == unitSize)
        {
            return static_cast<vireo_int32>(strlen(static_cast<const char*>(in_text)));
        }
        return static_cast<vireo_int32>(CountUnitsBeforeNul(in_text, unitSize) * unitSize);
    }

    vireo_uint64 EncodingInfo::GetLengthWithoutCountedTerminator(const void* in_text,
                                                                 vireo_uint64 in_lengthInBytes,
                                                                 EncodingType in_encType)
    {
        static const unsigned char zeros[4] = {0, 0, 0, 0};
        const vireo_size_t unitSize = GetNumBytesInCodeUnit(in_encType);
        if ((NULL == in_text) || (0 == unitSize) || (in_lengthInBytes < unitSize) ||
            (0 != memcmp(static_cast<const unsigned char*>(in_text) + in_lengthInBytes - unitSize, zeros,
                         unitSize)))
        {
            return in_lengthInBytes;
        }
        return in_lengthInBytes - unitSize;
    }

    void EncodingInfo::CheckEncodingType(int in_value)
    {
        if (static_cast<unsigned int>(in_value) > static_cast<unsigned int>(ENC_MAX))
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"EncodingNotRecog")));
        }
    }
}
}

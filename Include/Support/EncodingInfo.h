#ifndef VIREO_SUPPORT_ENCODINGINFO_H
#define VIREO_SUPPORT_ENCODINGINFO_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The catalogue of character encodings. The numbers travel between
    // layers and are compared numerically, so they never change.
    enum EncodingType : vireo_int32
    {
        ENC_INVALID = -1,
        ENC_UTF8 = 0,
        ENC_UTF16_LE = 1,
        ENC_UTF16_BE = 2,
        ENC_UTF32_LE = 3,
        ENC_UTF32_BE = 4,
        ENC_LATIN1 = 5,
        ENC_CP1252 = 6,
        ENC_US_ASCII = 7,
        ENC_ISO_8859_2 = 8,
        ENC_ISO_8859_3 = 9,
        ENC_ISO_8859_4 = 10,
        ENC_ISO_8859_5 = 11,
        ENC_ISO_8859_6 = 12,
        ENC_ISO_8859_7 = 13,
        ENC_ISO_8859_8 = 14,
        ENC_ISO_8859_9 = 15,
        ENC_ISO_8859_10 = 16,
        ENC_ISO_2022_JP_1 = 17,
        ENC_SJIS = 18,
        ENC_EUC_JP = 19,
        ENC_ISO_646_IRV = 20,
        ENC_KS_C_5601 = 21,
        ENC_ISO_2022_KR = 22,
        ENC_EUC_KR = 23,
        ENC_ISO_2022_JP = 24,
        ENC_ISO_2022_JP_2 = 25,
        ENC_GB_2312 = 26,
        ENC_ISO_2022_CN = 27,
        ENC_ISO_2022_CN_EXT = 28,
        ENC_ISO_8859_13 = 29,
        ENC_ISO_8859_14 = 30,
        ENC_ISO_8859_15 = 31,
        ENC_GBK = 32,
        ENC_HP_ROMAN8 = 33,
        ENC_CP850 = 34,
        ENC_IBM852 = 35,
        ENC_IBM437 = 36,
        ENC_WINDOWS_31J = 37,
        ENC_GB2312 = 38,
        ENC_BIG5 = 39,
        ENC_MACINTOSH = 40,
        ENC_IBM037 = 41,
        ENC_IBM273 = 42,
        ENC_IBM277 = 43,
        ENC_IBM278 = 44,
        ENC_IBM280 = 45,
        ENC_IBM284 = 46,
        ENC_IBM285 = 47,
        ENC_IBM290 = 48,
        ENC_IBM297 = 49,
        ENC_IBM420 = 50,
        ENC_IBM424 = 51,
        ENC_IBM500 = 52,
        ENC_IBM851 = 53,
        ENC_IBM855 = 54,
        ENC_IBM857 = 55,
        ENC_IBM860 = 56,
        ENC_IBM861 = 57,
        ENC_IBM863 = 58,
        ENC_IBM864 = 59,
        ENC_IBM865 = 60,
        ENC_IBM869 = 61,
        ENC_IBM870 = 62,
        ENC_IBM871 = 63,
        ENC_IBM918 = 64,
        ENC_IBM1026 = 65,
        ENC_KOI8_R = 66,
        ENC_HZ_GB_2312 = 67,
        ENC_IBM866 = 68,
        ENC_IBM775 = 69,
        ENC_IBM00858 = 70,
        ENC_IBM01140 = 71,
        ENC_IBM01141 = 72,
        ENC_IBM01142 = 73,
        ENC_IBM01143 = 74,
        ENC_IBM01144 = 75,
        ENC_IBM01145 = 76,
        ENC_IBM01146 = 77,
        ENC_IBM01147 = 78,
        ENC_IBM01148 = 79,
        ENC_IBM01149 = 80,
        ENC_IBM1047 = 81,
        ENC_CP1250 = 82,
        ENC_CP1251 = 83,
        ENC_CP1253 = 84,
        ENC_CP1254 = 85,
        ENC_CP1255 = 86,
        ENC_CP1256 = 87,
        ENC_CP1257 = 88,
        ENC_CP1258 = 89,
        ENC_WINDOWS_874 = 90,
        ENC_IBM_1250 = 91,
        ENC_IBM_5346 = 92,
        ENC_IBM_1251 = 93,
        ENC_IBM_5347 = 94,
        ENC_IBM_1252 = 95,
        ENC_IBM_5348 = 96,
        ENC_IBM_1253 = 97,
        ENC_IBM_5349 = 98,
        ENC_IBM_1254 = 99,
        ENC_IBM_5350 = 100,
        ENC_IBM_9447 = 101,
        ENC_IBM_5351 = 102,
        ENC_IBM_9448 = 103,
        ENC_IBM_5352 = 104,
        ENC_IBM_9449 = 105,
        ENC_IBM_5353 = 106,
        ENC_IBM_1258 = 107,
        ENC_IBM_5354 = 108,
        ENC_MS874 = 109,
        ENC_IBM_874 = 110,
        ENC_WINDOWS_949_2000 = 111,
        ENC_IBM_1363_P11B_1998 = 112,
        ENC_WINDOWS_936_2000 = 113,
        ENC_IBM_1386 = 114,
        ENC_WINDOWS_950_2000 = 115,
        ENC_IBM_1373 = 116,
        ENC_IBM862 = 117,
        ENC_IBM868 = 118,
        ENC_TD_KANJIEUC_0U = 119,
        ENC_TD_KANJISJIS_0S = 120,
        ENC_TD_EBCDIC = 121,
        ENC_TD_EBCDIC037_0E = 122,
        ENC_TD_EBCDIC273_0E = 123,
        ENC_TD_EBCDIC277_0E = 124,
        ENC_TD_HANGULEBCDIC933_1II = 125,
        ENC_TD_HANGULKSC5601_2R4 = 126,
        ENC_TD_KANJIEBCDIC5026_0I = 127,
        ENC_TD_KANJIEBCDIC5035_0I = 128,
        ENC_TD_KATAKANAEBCDIC = 129,
        ENC_TD_LATIN1252_0A = 130,
        ENC_TD_LATIN1_0A = 131,
        ENC_TD_LATIN9_0A = 132,
        ENC_TD_SCHEBCDIC935_2IJ = 133,
        ENC_TD_SCHGB2312_1T0 = 134,
        ENC_TD_TCHBIG5_1R0 = 135,
        ENC_TD_TCHEBCDIC937_3IB = 136,
        ENC_TD_HANGUL949_7R0 = 137,
        ENC_TD_SCHINESE936_6R0 = 138,
        ENC_TD_TCHINESE950_8R0 = 139,
        ENC_CESU8 = 140,
        ENC_MAX = 140
    };

    namespace Impl
    {
        // Whether US-ASCII text keeps its bytes in the encoding (index = number).
        extern const bool s_isAsciiCompatible[ENC_MAX + 1];
    }

    // Static facts about the catalogue: names, unit sizes and the upper bounds
    // the converters size their buffers with.
    class EncodingInfo
    {
    public:
        // The ICU converter name; an encoding outside the catalogue is an
        // assertion failure.
        static const char* GetEncodingName(EncodingType in_encType);

        // The encoding for a name (converter names, common extra names and ICU
        // aliases); throws "EncodingNotRecog" otherwise.
        static EncodingType GetEncodingEnum(const std::string& in_name);

        // 1, 2 or 4.
        static vireo_uint8 GetNumBytesInCodeUnit(EncodingType in_encType);

        // Numbers outside the catalogue count as 2.
        static vireo_uint8 GetMaxCodeUnitsInCodePoint(EncodingType in_encType);

        static vireo_uint8 GetMaxBytesInCodePoint(EncodingType in_encType);

        // An upper bound of the bytes in_numBytes of source text take in the
        // target encoding; all ones when there is no 64-bit bound.
        static vireo_uint64 DoGetMaxBytesAfterConversion(vireo_uint64 in_numBytes,
                                                         EncodingType in_sourceEncoding,
                                                         EncodingType in_targetEncoding);

        // The same clamped to 32 bits (4294967295 also meaning "no bound"); a
        // negative count throws the number-cast exception. Instantiated for
        // the integer types in EncodingInfo.cpp, which keeps the exception
        // headers out of this one (they reach it through the wide string).
        template <typename T>
        static vireo_uint32 GetMaxBytesAfterConversion(T in_numBytes,
                                                       EncodingType in_sourceEncoding,
                                                       EncodingType in_targetEncoding);

        // in_count times the code-unit maximum of the target; all ones on overflow.
        static vireo_uint64 DoGetMaxCodeUnitsAfterConversion(vireo_uint64 in_count,
                                                             EncodingType in_targetEncoding);

        // The byte length of NUL-terminated text, the terminator excluded.
        static vireo_int32 GetNullTerminatedStringLength(const void* in_text,
                                                         EncodingType in_encType);

        // The byte length of a text of in_lengthInBytes bytes less the zero
        // code unit that ends it, if one does: many applications (Qt's QODBC
        // among them) count a text's terminator in its length. A zero unit
        // inside the text stays, for whoever reads the text to refuse.
        static vireo_uint64 GetLengthWithoutCountedTerminator(const void* in_text,
                                                              vireo_uint64 in_lengthInBytes,
                                                              EncodingType in_encType);

        // Throws "EncodingNotRecog" unless 0 <= in_value <= ENC_MAX.
        static void CheckEncodingType(int in_value);
    };

    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<int>(
        int, EncodingType, EncodingType);
    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<long>(
        long, EncodingType, EncodingType);
    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<long long>(
        long long, EncodingType, EncodingType);
    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned int>(
        unsigned int, EncodingType, EncodingType);
    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned long>(
        unsigned long, EncodingType, EncodingType);
    extern template vireo_uint32 EncodingInfo::GetMaxBytesAfterConversion<unsigned long long>(
        unsigned long long, EncodingType, EncodingType);
}
}

#endif

/*
 * Translates between EncodingType values and ICU converter names, opens ICU converters and reports
 * ICU failures as ErrorException. The s_encodings table serves both directions: GetEncoding
 * indexes it by the enum value, and GetEncodingMap inverts it once, with some extra names, for
 * LookUp. GetEncodingEnum tries the given name first and then ICU's aliases of it, and
 * GetDefaultAnsiEncoding sends ICU's default name down the same path. A converter from
 * OpenConverter belongs to the caller, who must close it with ucnv_close.
 */
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"

#include <map>

#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include "Support/ErrorException.h"
#include "Support/Vireo.h"
#include "Support/vireo_string.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

// The arguments are evaluated only when tracing is on, and the do/while form makes the macro a
// single statement that is valid after an if. __func__ names the function that uses the macro.
#define ICUUTILS_TRACE(...)                                                                      \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode)                                                           \
        {                                                                                        \
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, __VA_ARGS__);                  \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
    // The position of a name is its EncodingType value, so the order must match the enum: a name
    // inserted in the middle would shift all that follow. Missing entries at the end would be null
    // pointers, from which GetEncodingMap would then build strings.
    const char* const ICUUtils::s_encodings[ENC_MAX + 1] = {
        "UTF-8", // 0
        "UTF-16LE", // 1
        "UTF-16BE", // 2
        "UTF-32LE", // 3
        "UTF-32BE", // 4
        "latin1", // 5
        "cp1252", // 6
        "US-ASCII", // 7
        "ISO-8859-2", // 8
        "ISO-8859-3", // 9
        "ISO-8859-4", // 10
        "ISO-8859-5", // 11
        "ISO-8859-6", // 12
        "ISO-8859-7", // 13
        "ISO-8859-8", // 14
        "ISO-8859-9", // 15
        "ISO-8859-10", // 16
        "ISO_2022,locale=ja,version=1", // 17
        "SJIS", // 18
        "EUC-JP", // 19
        "ISO_646.irv:1991", // 20
        "KS-C-5601", // 21
        "ISO_2022,locale=ko,version=0", // 22
        "EUC-KR", // 23
        "ISO_2022,locale=ja,version=0", // 24
        "ISO_2022,locale=ja,version=2", // 25
        "GB-2312", // 26
        "ISO-2022-CN", // 27
        "ISO-2022-CN-EXT", // 28
        "ISO-8859-13", // 29
        "ISO-8859-14", // 30
        "ISO-8859-15", // 31
        "GBK", // 32
        "HP-ROMAN8", // 33
        "CP850", // 34
        "IBM852", // 35
        "IBM437", // 36
        "Windows-31J", // 37
        "GB2312", // 38
        "BIG5", // 39
        "macintosh", // 40
        "IBM037", // 41
        "IBM273", // 42
        "IBM277", // 43
        "IBM278", // 44
        "IBM280", // 45
        "IBM284", // 46
        "IBM285", // 47
        "IBM290", // 48
        "IBM297", // 49
        "IBM420", // 50
        "IBM424", // 51
        "IBM500", // 52
        "IBM851", // 53
        "IBM855", // 54
        "IBM857", // 55
        "IBM860", // 56
        "IBM861", // 57
        "IBM863", // 58
        "IBM864", // 59
        "IBM865", // 60
        "IBM869", // 61
        "IBM870", // 62
        "IBM871", // 63
        "IBM918", // 64
        "IBM1026", // 65
        "KOI8-R", // 66
        "HZ-GB-2312", // 67
        "IBM866", // 68
        "IBM775", // 69
        "IBM00858", // 70
        "IBM01140", // 71
        "IBM01141", // 72
        "IBM01142", // 73
        "IBM01143", // 74
        "IBM01144", // 75
        "IBM01145", // 76
        "IBM01146", // 77
        "IBM01147", // 78
        "IBM01148", // 79
        "IBM01149", // 80
        "IBM1047", // 81
        "cp1250", // 82
        "cp1251", // 83
        "cp1253", // 84
        "cp1254", // 85
        "cp1255", // 86
        "cp1256", // 87
        "cp1257", // 88
        "cp1258", // 89
        "windows-874", // 90
        "ibm-1250", // 91
        "ibm-5346", // 92
        "ibm-1251", // 93
        "ibm-5347", // 94
        "ibm-1252", // 95
        "ibm-5348", // 96
        "ibm-1253", // 97
        "ibm-5349", // 98
        "ibm-1254", // 99
        "ibm-5350", // 100
        "ibm-9447", // 101
        "ibm-5351", // 102
        "ibm-9448", // 103
        "ibm-5352", // 104
        "ibm-9449", // 105
        "ibm-5353", // 106
        "ibm-1258", // 107
        "ibm-5354", // 108
        "MS874", // 109
        "ibm-874", // 110
        "windows-949-2000", // 111
        "ibm-1363_P11B-1998", // 112
        "windows-936-2000", // 113
        "ibm-1386", // 114
        "windows-950-2000", // 115
        "ibm-1373", // 116
        "IBM862", // 117
        "IBM868", // 118
        "td_kanjieuc_0u", // 119
        "td_kanjisjis_0s", // 120
        "td_ebcdic", // 121
        "td_ebcdic037_0e", // 122
        "td_ebcdic273_0e", // 123
        "td_ebcdic277_0e", // 124
        "td_hangulebcdic933_1ii", // 125
        "td_hangulksc5601_2r4", // 126
        "td_kanjiebcdic5026_0i", // 127
        "td_kanjiebcdic5035_0i", // 128
        "td_katakanaebcdic", // 129
        "td_latin1252_0a", // 130
        "td_latin1_0a", // 131
        "td_latin9_0a", // 132
        "td_schebcdic935_2ij", // 133
        "td_schgb2312_1t0", // 134
        "td_tchbig5_1r0", // 135
        "td_tchebcdic937_3ib", // 136
        "td_hangul949_7r0", // 137
        "td_schinese936_6r0", // 138
        "td_tchinese950_8r0", // 139
        "CESU-8", // 140
    };

    namespace
    {
        // The comparator ignores case, so "utf-8" and "UTF-8" are the same key.
        typedef std::map<std::string, EncodingType, VireoStringCaseInsensitiveComparator>
            EncodingMap;

        // Common names that are neither converter names nor reached through
        // ICU's aliases of them.
        const struct
        {
            // Several names may stand for one encoding, as "ISO-2022-JP-1" and "JIS_Encoding" do,
            // since the map leads from name to encoding. GetEncoding still returns the table's
            // name for it.
            const char* m_name;
            EncodingType m_encoding;
        } s_extraNames[] = {
            {"ISO-2022-JP-1", ENC_ISO_2022_JP_1},
            {"JIS_Encoding", ENC_ISO_2022_JP_1},
            {"SHIFT-JIS", ENC_SJIS},
            {"ISO-646-IRV", ENC_ISO_646_IRV},
            {"ISO-2022-KR", ENC_ISO_2022_KR},
            {"ISO-2022-JP", ENC_ISO_2022_JP},
            {"ISO-2022-JP-2", ENC_ISO_2022_JP_2},
            {"TIS-620", ENC_WINDOWS_874},
            {"WINDOWS-949", ENC_WINDOWS_949_2000},
            {"WINDOWS-936", ENC_WINDOWS_936_2000},
            {"WINDOWS-950", ENC_WINDOWS_950_2000},
            {"IBM-1363", ENC_IBM_1363_P11B_1998},
        };

        const EncodingMap& GetEncodingMap()
        {
            // Built on the first call; the language guarantees that concurrent first callers wait
            // for it to finish. The map is const afterwards, so lookups need no lock.
            static const EncodingMap s_map = []() {
                EncodingMap map;
                for (vireo_int32 i = 0; i <= ENC_MAX; ++i)
                {
                    // insert() keeps the first entry of a name.
                    map.insert(std::make_pair(std::string(ICUUtils::s_encodings[i]),
                                              static_cast<EncodingType>(i)));
                }
                // Added after the table, so an extra name that equals a table name would be
                // ignored.
                for (const auto& extra : s_extraNames)
                {
                    map.insert(std::make_pair(std::string(extra.m_name), extra.m_encoding));
                }
                return map;
            }();
            return s_map;
        }

        // Exact lookup, ignoring ASCII case.
        bool LookUp(const std::string& in_name, EncodingType& out_encoding)
        {
            const EncodingMap& map = GetEncodingMap();
            // lower_bound finds the first key that is not less than the name. If the name is not
            // less than that key either, the two are equal under the comparator; an unknown name
            // lands on a greater key or on end().
            EncodingMap::const_iterator it = map.lower_bound(in_name);
            if ((map.end() != it) && !map.key_comp()(in_name, it->first))
            {
                out_encoding = it->second;
                return true;
            }
            // A miss is not yet an error: GetEncodingEnum may come here once for the name and
            // again for each alias it tries. out_encoding is left unchanged.
            ICUUTILS_TRACE("Unrecognized converter name '%s'", in_name.c_str());
            return false;
        }

        [[noreturn]] void ThrowEncodingNotRecognized()
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"EncodingNotRecog")));
        }
    }

    // The enum value is used directly as the table index, hence the check of both bounds. The
    // returned string is static and must not be freed.
    const char* ICUUtils::GetEncoding(EncodingType in_encType)
    {
        VIREO_ASSERT(ENC_MAX >= in_encType);
        VIREO_ASSERT(0 <= in_encType);
        return s_encodings[in_encType];
    }

    // For example, "ISO-8859-1" is not in the map, but ICU lists "latin1" among its aliases, and
    // that is entry 5. If neither the name nor an alias is known, the method throws; it does not
    // return ENC_INVALID.
    EncodingType ICUUtils::GetEncodingEnum(const std::string& in_name)
    {
        EncodingType encoding = ENC_INVALID;
        if (LookUp(in_name, encoding))
        {
            return encoding;
        }

        // A name ICU does not know has no aliases; the status says nothing more.
        UErrorCode status = U_ZERO_ERROR;
        const vireo_uint16 numAliases = ucnv_countAliases(in_name.c_str(), &status);
        for (vireo_uint16 i = 0; i < numAliases; ++i)
        {
            // Reset on each turn, because ICU functions do nothing when handed a failed status,
            // and a warning left from an earlier call would distort the check below.
            status = U_ZERO_ERROR;
            const char* alias = ucnv_getAlias(in_name.c_str(), i, &status);
            // An ambiguous alias, one that belongs to more than one converter, is accepted. Any
            // other status but U_ZERO_ERROR ends the search, even if later aliases might match.
            if ((U_ZERO_ERROR != status) && (U_AMBIGUOUS_ALIAS_WARNING != status))
            {
                ICUUTILS_TRACE("ucnv_getAlias(\"%s\", %u) failed: %s", in_name.c_str(),
                               static_cast<unsigned int>(i), u_errorName(status));
                ThrowEncodingNotRecognized();
            }
            // The first alias found in the map wins, so ICU's alias order decides when several
            // would match.
            if ((NULL != alias) && LookUp(alias, encoding))
            {
                ICUUTILS_TRACE("Found alias \"%s\"/%s", alias, s_encodings[encoding]);
                return encoding;
            }
        }

        ICUUTILS_TRACE("'%s' not recognized", in_name.c_str());
        ThrowEncodingNotRecognized();
    }

    EncodingType ICUUtils::GetDefaultAnsiEncoding()
    {
        // ICU's name for the platform's default code page may be missing from the table, so it
        // takes the full search with aliases and can throw as well.
        const char* name = ucnv_getDefaultName();
        ICUUTILS_TRACE("ucnv_getDefaultName()=%s", name);
        return GetEncodingEnum(name);
    }

    UConverter* ICUUtils::OpenConverter(const char* in_name)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(in_name, &status);
        // U_FAILURE is true only for codes above U_ZERO_ERROR, so a warning such as
        // U_AMBIGUOUS_ALIAS_WARNING, which is negative, still yields a converter. The null check
        // means that callers never receive a null pointer.
        if (U_FAILURE(status) || (NULL == converter))
        {
            if (NULL != converter)
            {
                // Once the exception is thrown nobody else holds this pointer, so it is closed
                // first.
                ucnv_close(converter);
            }
            if (vireo_trace_mode)
            {
                vireo_trace(1, __func__, __FILE__, __LINE__, "ucnv_open() failed with %s",
                            u_errorName(status));
            }
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_name, VIREO_NTS, ENC_UTF8));
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"ICUCreateUConverterErr"), params));
        }
        return converter;
    }

    UConverter* ICUUtils::OpenConverter(EncodingType in_encType)
    {
        // Goes through the table, so the value must lie between 0 and ENC_MAX.
        return OpenConverter(GetEncoding(in_encType));
    }

    void ICUUtils::ThrowConversionError(UErrorCode in_status)
    {
        std::vector<vireo_wstring> params;
        // The numeric code comes first and its symbolic name second: U_INVALID_CHAR_FOUND gives
        // "10" and "U_INVALID_CHAR_FOUND". The status is not tested here, so callers call this
        // only once they have decided that it is an error.
        params.push_back(vireo_wstring(std::to_string(static_cast<int>(in_status))));
        params.push_back(vireo_wstring(u_errorName(in_status), VIREO_NTS, ENC_UTF8));
        VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                   vireo_wstring(L"ICUConvError"), params));
    }
}
}

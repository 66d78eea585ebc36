#ifndef VIREO_DRIVERSUPPORT_DSSTRINGUTILS_H
#define VIREO_DRIVERSUPPORT_DSSTRINGUTILS_H

#include <map>
#include <string>
#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverSupport
{
    // Text helpers of the driver-support layer. White space, where a
    // function here trims or skips it, is space, tab, line feed, vertical
    // tab, form feed and carriage return. None of them raises: bad texts give
    // the default, false or -1.
    class DSStringUtils
    {
    public:
        // Leading decimal digits times the factor of the next non-blank
        // character (looked up exactly in in_multipliers, or in the default
        // table of b, k, m, g in either case when null); in_defaultMultiplier
        // when nothing or an unknown character follows. Warns and answers
        // false for an empty or malformed text and a product beyond 64 bits.
        static bool ParseNumericValueStrWithMiltiplier(
            const std::string& in_text, vireo_uint64 in_defaultMultiplier, vireo_uint64& out_value,
            const std::map<char, vireo_uint64>* in_multipliers, Support::ILogger* in_logger);

        // A duration with an optional unit (min, us, ms, s, m, h, d; none is
        // milliseconds) in milliseconds; -1 with a warning for a text that
        // does not read or a result beyond the signed 64-bit range.
        static vireo_int64 ConvertTimeStringToMilliseconds(const std::string& in_text,
                                                           Support::ILogger& in_logger);

        // A table-type list as the inside of an SQL IN list, each entry
        // quoted with its single quotes doubled; null for an empty list.
        static Support::vireo_wstring ConvertTableTypesListToInClause(
            const Support::vireo_wstring& in_tableTypes);

        // Every non-overlapping occurrence of the token written twice.
        static Support::vireo_wstring EscapeWString(const Support::vireo_wstring& in_text,
                                                    const Support::vireo_wstring& in_token);

        // EscapeWString for each character in turn; the one-argument form
        // doubles single quotes, then backslashes.
        static Support::vireo_wstring EscapeCatalogQueryParam(
            const Support::vireo_wstring& in_text, const Support::vireo_wstring& in_characters);
        static Support::vireo_wstring EscapeCatalogQueryParam(
            const Support::vireo_wstring& in_text);

        static bool DoesStringEndsWith(const std::string& in_text, const std::string& in_suffix);

        // The bytes taken by the first in_numChars UTF-8 characters, never
        // reading past in_lengthInBytes; a character that would run past it
        // is not counted.
        static vireo_uint32 GetNumBytesToFetchFromUTF8String(const char* in_text,
                                                             vireo_uint32 in_lengthInBytes,
                                                             vireo_uint32 in_numChars);

        // Advances the cursor past white space, not beyond in_last (the last
        // character, inclusive).
        static const char* TrimLeadingWhiteSpace(const char*& io_cursor, const char* in_last);

        // Appends the tokens between delimiters; empty tokens only with
        // in_keepEmptyTokens.
        static void Split(const char* in_text, char in_delimiter,
                          std::vector<std::string>& out_tokens, bool in_keepEmptyTokens);

        // Whether the trimmed text holds only hexadecimal digits, "." and ":";
        // a character test, not an address check.
        static bool IsIpAddress(const std::string& in_text);
    };
}
}

#endif

#include "DriverSupport/DSStringUtils.h"

#include <cstring>

#include "DriverSupport/DSConstants.h"
#include "RUR/VLMetadataFilter.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const STRING_UTILS_CLASS = "DSStringUtils";

        bool IsBlank(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) ||
                   ('\v' == in_char) || ('\f' == in_char) || ('\r' == in_char);
        }

        bool EndsWith(const std::string& in_text, const char* in_suffix)
        {
            const size_t length = strlen(in_suffix);
            return (in_text.size() >= length) &&
                   (0 == in_text.compare(in_text.size() - length, length, in_suffix));
        }

        const std::map<char, vireo_uint64>& DefaultMultipliers()
        {
            static const std::map<char, vireo_uint64> s_multipliers = {
                { 'b', 1ull },          { 'B', 1ull },          { 'k', 1024ull },
                { 'K', 1024ull },       { 'm', 1048576ull },    { 'M', 1048576ull },
                { 'g', 1073741824ull }, { 'G', 1073741824ull },
            };
            return s_multipliers;
        }

        struct DurationUnit
        {
            const char* m_suffix;
            vireo_int64 m_factor; // 0: divide by 1000
        };

        // Longest suffixes first, so that "min" is not read as "n" and "ms"
        // not as "s".
        const DurationUnit DURATION_UNITS[] = {
            { "min", 60000 }, { "us", 0 },      { "ms", 1 },       { "s", 1000 },
            { "m", 60000 },   { "h", 3600000 }, { "d", 86400000 },
        };
    }

    bool DSStringUtils::ParseNumericValueStrWithMiltiplier(
        const std::string& in_text, vireo_uint64 in_defaultMultiplier, vireo_uint64& out_value,
        const std::map<char, vireo_uint64>* in_multipliers, ILogger* in_logger)
    {
        const char* const fn = "ParseNumericValueStrWithMiltiplier";
        const std::map<char, vireo_uint64>& multipliers =
            (nullptr == in_multipliers) ? DefaultMultipliers() : *in_multipliers;
        if (in_text.empty())
        {
            WARNING_LOG(in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS, fn, "Empty value string.");
            return false;
        }
        std::string text(in_text);
        LTrim(text);
        if (text.empty() || (text[0] < '0') || ('9' < text[0]))
        {
            WARNING_LOG(in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS, fn,
                        "Malformed value string: %s", text.c_str());
            return false;
        }
        size_t end = 0;
        while ((end < text.size()) && ('0' <= text[end]) && (text[end] <= '9'))
        {
            ++end;
        }
        vireo_uint64 value = 0;
        try
        {
            value = NumberConverter::ConvertStringToUInt64(text.substr(0, end), true);
        }
        catch (const ErrorException&)
        {
            WARNING_LOG(in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS, fn,
                        "Malformed value string: %s", text.c_str());
            return false;
        }
        while ((end < text.size()) && IsBlank(text[end]))
        {
            ++end;
        }
        vireo_uint64 multiplier = in_defaultMultiplier;
        if (end < text.size())
        {
            const std::map<char, vireo_uint64>::const_iterator found = multipliers.find(text[end]);
            if (multipliers.end() != found)
            {
                multiplier = found->second;
            }
            else
            {
                WARNING_LOG(in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS, fn,
                            "No matching multiplier found for %s, using default multiplier %llu.",
                            text.c_str(), static_cast<unsigned long long>(in_defaultMultiplier));
            }
        }
        vireo_uint64 product = 0;
        if (__builtin_mul_overflow(value, multiplier, &product))
        {
            WARNING_LOG(in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS, fn, "Value too large: %s",
                        text.c_str());
            return false;
        }
        out_value = product;
        return true;
    }

    vireo_int64 DSStringUtils::ConvertTimeStringToMilliseconds(const std::string& in_text,
                                                               ILogger& in_logger)
    {
        const DurationUnit* unit = nullptr;
        for (const DurationUnit& candidate : DURATION_UNITS)
        {
            if (EndsWith(in_text, candidate.m_suffix))
            {
                unit = &candidate;
                break;
            }
        }
        const std::string number = (nullptr == unit)
                                       ? in_text
                                       : in_text.substr(0, in_text.size() - strlen(unit->m_suffix));
        vireo_int64 result = 0;
        bool failed = false;
        try
        {
            const vireo_int64 value = NumberConverter::ConvertStringToInt64(number, true);
            if (nullptr == unit)
            {
                result = value;
            }
            else if (0 == unit->m_factor)
            {
                result = value / 1000;
            }
            else
            {
                // A result beyond the 64-bit range reads as a bad text.
                failed = __builtin_mul_overflow(value, unit->m_factor, &result);
            }
        }
        catch (const ErrorException&)
        {
            failed = true;
        }
        if (failed)
        {
            WARNING_LOG(&in_logger, DS_LOG_COMPONENT, STRING_UTILS_CLASS,
                        "SessionTimeoutInMilliSeconds",
                        "SessionTimeoutInMilliSeconds: stoi error.");
            return -1;
        }
        return result;
    }

    vireo_wstring DSStringUtils::ConvertTableTypesListToInClause(const vireo_wstring& in_tableTypes)
    {
        std::vector<vireo_wstring> entries;
        RUR::VLMetadataFilter::TrimBlanksAndParseCommaSeparatedStringForTableType(in_tableTypes,
                                                                                  entries);
        const vireo_wstring quote(L"'");
        vireo_wstring result;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            vireo_wstring entry = entries[i].IsNull() ? vireo_wstring(L"") : entries[i];
            entry.Trim();
            const vireo_int32 length = entry.GetLength();
            if ((length >= 2) && ('\'' == entry.CodeUnitAt(0)) &&
                ('\'' == entry.CodeUnitAt(length - 1)))
            {
                entry = entry.Substr(1, length - 2);
                entry.Trim();
            }
            entry.Replace(quote, vireo_wstring(L"''"));
            result += ((0 == i) ? quote : vireo_wstring(L", '")) + entry + quote;
        }
        return result;
    }

    vireo_wstring DSStringUtils::EscapeWString(const vireo_wstring& in_text,
                                               const vireo_wstring& in_token)
    {
        if (in_text.IsEmpty() || in_token.IsEmpty())
        {
            return in_text;
        }
        vireo_wstring result(L"");
        vireo_int32 start = 0;
        for (vireo_int32 found = in_text.Find(in_token, start); found >= 0;
             found = in_text.Find(in_token, start))
        {
            result += in_text.Substr(start, found - start) + in_token + in_token;
            start = found + in_token.GetLength();
        }
        result += in_text.Substr(start);
        return result;
    }

    vireo_wstring DSStringUtils::EscapeCatalogQueryParam(const vireo_wstring& in_text,
                                                         const vireo_wstring& in_characters)
    {
        vireo_wstring result(in_text);
        for (vireo_int32 i = 0; i < in_characters.GetLength(); ++i)
        {
            result = EscapeWString(result, in_characters.Substr(i, 1));
        }
        return result;
    }

    vireo_wstring DSStringUtils::EscapeCatalogQueryParam(const vireo_wstring& in_text)
    {
        return EscapeCatalogQueryParam(in_text, vireo_wstring(L"'\\"));
    }

    bool DSStringUtils::DoesStringEndsWith(const std::string& in_text, const std::string& in_suffix)
    {
        return (in_suffix.size() <= in_text.size()) &&
               (0 ==
                in_text.compare(in_text.size() - in_suffix.size(), in_suffix.size(), in_suffix));
    }

    vireo_uint32 DSStringUtils::GetNumBytesToFetchFromUTF8String(const char* in_text,
                                                                 vireo_uint32 in_lengthInBytes,
                                                                 vireo_uint32 in_numChars)
    {
        const vireo_uint64 HIGH_BITS = 0x8080808080808080ull;
        vireo_uint32 position = 0;
        vireo_uint32 characters = 0;
        while ((characters < in_numChars) && (position < in_lengthInBytes))
        {
            // Eight plain ASCII bytes at a time, wholly inside the length.
            if ((in_lengthInBytes - position >= 8) && (in_numChars - characters >= 8))
            {
                vireo_uint64 block;
                memcpy(&block, in_text + position, sizeof(block));
                if (0 == (block & HIGH_BITS))
                {
                    position += 8;
                    characters += 8;
                    continue;
                }
            }
            const unsigned char lead = static_cast<unsigned char>(in_text[position]);
            const vireo_uint32 size = (lead < 0x80)             ? 1
                                      : (0xC0 == (lead & 0xE0)) ? 2
                                      : (0xE0 == (lead & 0xF0)) ? 3
                                                                : 4;
            if (size > in_lengthInBytes - position)
            {
                break;
            }
            position += size;
            ++characters;
        }
        return position;
    }

    const char* DSStringUtils::TrimLeadingWhiteSpace(const char*& io_cursor, const char* in_last)
    {
        while ((io_cursor <= in_last) && IsBlank(*io_cursor))
        {
            ++io_cursor;
        }
        return io_cursor;
    }

    void DSStringUtils::Split(const char* in_text, char in_delimiter,
                              std::vector<std::string>& out_tokens, bool in_keepEmptyTokens)
    {
        const char* start = (nullptr == in_text) ? "" : in_text;
        for (;;)
        {
            const char* end = start;
            while (('\0' != *end) && (in_delimiter != *end))
            {
                ++end;
            }
            if (in_keepEmptyTokens || (end != start))
            {
                out_tokens.emplace_back(start, end);
            }
            if ('\0' == *end)
            {
                return;
            }
            start = end + 1;
        }
    }

    bool DSStringUtils::IsIpAddress(const std::string& in_text)
    {
        std::string text(in_text);
        LTrim(text);
        RTrim(text);
        for (char c : text)
        {
            const bool isHexDigit = (('0' <= c) && (c <= '9')) || (('a' <= c) && (c <= 'f')) ||
                                    (('A' <= c) && (c <= 'F'));
            if (!isHexDigit && ('.' != c) && (':' != c))
            {
                return false;
            }
        }
        return true;
    }
}
}

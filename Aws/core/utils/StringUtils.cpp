/*
 * Text helpers for URL encoding and decoding, splitting, lower-casing, trimming and reading
 * integers. The functions that take a C string treat null as empty text, and malformed input
 * yields a plain fallback value instead of an exception.
 */
#include <aws/core/utils/StringUtils.h>

#include <cctype>
#include <charconv>
#include <cstring>

namespace Aws
{
namespace Utils
{
    namespace
    {
        // -1 marks a character that is not a hex digit, which URLDecode relies on to recognise a
        // broken escape.
        int HexValue(char in_c)
        {
            if (in_c >= '0' && in_c <= '9') return in_c - '0';
            if (in_c >= 'a' && in_c <= 'f') return in_c - 'a' + 10;
            if (in_c >= 'A' && in_c <= 'F') return in_c - 'A' + 10;
            return -1;
        }

        bool IsUnreserved(unsigned char in_c)
        {
            return std::isalnum(in_c) || in_c == '-' || in_c == '_' || in_c == '.' || in_c == '~';
        }
    }

    Aws::String StringUtils::URLEncode(const char* in_text)
    {
        return in_text == nullptr ? Aws::String() : URLEncode(Aws::String(in_text));
    }

    // Works on bytes, not characters: a space becomes %20, a slash %2F, and a UTF-8 é the two
    // escapes %C3%A9.
    Aws::String StringUtils::URLEncode(const Aws::String& in_text)
    {
        static const char HEX[] = "0123456789ABCDEF";
        Aws::String encoded;
        // The worst case is three characters for each byte, so the string never has to grow.
        encoded.reserve(in_text.size() * 3);
        for (const char c : in_text)
        {
            const auto byte = static_cast<unsigned char>(c);
            // The range check keeps bytes of 0x80 and above escaped, even under a locale that
            // counts some of them as letters.
            if (byte < 0x80 && IsUnreserved(byte))
            {
                encoded += c;
            }
            else
            {
                encoded += '%';
                encoded += HEX[byte >> 4];
                encoded += HEX[byte & 0x0F];
            }
        }
        return encoded;
    }

    // Reads a plus sign as a space, as in form data; URLEncode writes a real plus as %2B, so its
    // output decodes to the original. A percent sign without two hex digits after it is kept as it
    // stands: "100%" is unchanged.
    Aws::String StringUtils::URLDecode(const char* in_text)
    {
        Aws::String decoded;
        const size_t length = in_text == nullptr ? 0 : std::strlen(in_text);
        decoded.reserve(length);
        for (size_t i = 0; i < length; ++i)
        {
            const char c = in_text[i];
            if (c == '+')
            {
                decoded += ' ';
            }
            else if (c == '%' && i + 2 < length && HexValue(in_text[i + 1]) >= 0 && HexValue(in_text[i + 2]) >= 0)
            {
                decoded += static_cast<char>(HexValue(in_text[i + 1]) * 16 + HexValue(in_text[i + 2]));
                // Skips the two digits; the loop's own step passes the percent sign.
                i += 2;
            }
            else
            {
                decoded += c;
            }
        }
        return decoded;
    }

    // Empty parts are dropped, so "a,,b" gives "a" and "b". A limit of 0 gives no parts at all.
    Aws::Vector<Aws::String> StringUtils::Split(const Aws::String& in_text, char in_delimiter, size_t in_maxParts)
    {
        Aws::Vector<Aws::String> parts;
        if (in_maxParts == 0)
        {
            return parts;
        }
        size_t position = 0;
        while (position < in_text.size())
        {
            if (in_text[position] == in_delimiter)
            {
                ++position;
                continue;
            }
            // The last part allowed takes the whole rest, delimiters included: "a,b,c" with a
            // limit of 2 gives "a" and "b,c".
            if (parts.size() + 1 == in_maxParts)
            {
                parts.push_back(in_text.substr(position));
                break;
            }
            const size_t end = in_text.find(in_delimiter, position);
            parts.push_back(in_text.substr(position, end == Aws::String::npos ? Aws::String::npos : end - position));
            if (end == Aws::String::npos)
            {
                break;
            }
            position = end + 1;
        }
        return parts;
    }

    Aws::String StringUtils::ToLower(const char* in_text)
    {
        Aws::String lower = in_text == nullptr ? Aws::String() : Aws::String(in_text);
        for (char& c : lower)
        {
            // std::tolower is undefined for negative values, which a plain char can hold, hence
            // the cast to unsigned.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return lower;
    }

    Aws::String StringUtils::Trim(const char* in_text)
    {
        if (in_text == nullptr)
        {
            return Aws::String();
        }
        // The two ends close in without crossing, so text made only of white space comes out
        // empty.
        const char* begin = in_text;
        const char* end = in_text + std::strlen(in_text);
        while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
        while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
        return Aws::String(begin, end);
    }

    // Returns 0 for null, empty or out-of-range text and for anything left after the number, as in
    // "12x". A caller cannot tell these from a real "0".
    std::int64_t StringUtils::ConvertToInt64(const char* in_text)
    {
        if (in_text == nullptr)
        {
            return 0;
        }
        const char* begin = in_text;
        const char* end = in_text + std::strlen(in_text);
        // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand.
        if (begin < end && *begin == '+')
        {
            ++begin;
        }
        std::int64_t value = 0;
        const auto result = std::from_chars(begin, end, value);
        return result.ec == std::errc() && result.ptr == end && begin != end ? value : 0;
    }
}
}

/*
 * Finds the SQL type of a literal value held in a range of statement tokens, or that it is NULL.
 * Read tries the shapes in turn: a lone string or keyword, a type word with a string after it, and
 * last a number put together again from its pieces. The word tables give fixed types, while
 * DecimalLiteralType and NumberType work out precision and scale from the digits written. The
 * helpers give an empty string for no type, and Read turns that into false; NULL succeeds without
 * a type.
 */
#include "Vozoro/TQLiteralType.h"

#include <algorithm>
#include <iterator>

#include "Vozoro/TQStatementTokens.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        typedef TQStatementTokens Tokens;

        // Values written as words, and their types; typed literals, TYPE
        // '...', likewise.
        struct WordType
        {
            const char* m_word;
            const char* m_type;
        };

        // These stand alone as one token. null is not among them, as Read reports it by its own
        // flag.
        const WordType KEYWORD_VALUES[] = { { "true", "boolean" },
                                            { "false", "boolean" },
                                            { "current_date", "date" },
                                            { "current_time", "time with time zone" },
                                            { "current_timestamp", "timestamp with time zone" },
                                            { "localtime", "time" },
                                            { "localtimestamp", "timestamp" } };

        // These need a string token after them. DECIMAL is left out because its type depends on
        // the digits in the string, so Read sends it to DecimalLiteralType.
        const WordType TYPED_LITERALS[] = { { "date", "date" },         { "time", "time" },
                                            { "timestamp", "timestamp" }, { "real", "real" },
                                            { "double", "double" },     { "tinyint", "tinyint" },
                                            { "smallint", "smallint" }, { "integer", "integer" },
                                            { "int", "integer" },       { "bigint", "bigint" },
                                            { "varbinary", "varbinary" }, { "x", "varbinary" } };

        // The most digits of a decimal.
        constexpr std::size_t MAX_DECIMAL_DIGITS = 38;

        // The magnitudes just past the largest integer and bigint.
        const std::string INTEGER_LIMIT = "2147483648";
        // The limits are text, so a number of any length can be compared without being converted.
        const std::string BIGINT_LIMIT = "9223372036854775808";

        bool IsDigit(char in_char)
        {
            return ('0' <= in_char) && (in_char <= '9');
        }

        // The first match wins, and nullptr means no entry matches. The result points at a string
        // literal in the table, so nobody has to free it.
        const char* TypeOfWord(const Tokens& in_tokens, std::size_t in_at, const WordType* in_begin,
                               const WordType* in_end)
        {
            const WordType* const found = std::find_if(
                in_begin, in_end, [&](const WordType& in_word) { return in_tokens.IsWord(in_at, in_word.m_word); });
            return (in_end == found) ? nullptr : found->m_type;
        }

        // A decimal of in_digits significant digits and in_scale fraction
        // digits; empty beyond a decimal's digits.
        std::string DecimalType(std::size_t in_digits, std::size_t in_scale)
        {
            // The precision is at least the scale and at least 1. For 0.05 NumberType passes 2
            // digits and scale 2, giving decimal(2,2); DECIMAL '0.05' passes 1 digit and scale 2
            // and gets the same through the maximum. DECIMAL '0' passes 0 digits and gives
            // decimal(1,0).
            const std::size_t precision = std::max({ in_digits, in_scale, static_cast<std::size_t>(1) });
            return (MAX_DECIMAL_DIGITS < precision)
                       ? std::string()
                       : "decimal(" + std::to_string(precision) + "," + std::to_string(in_scale) + ")";
        }

        std::string WithoutLeadingZeros(const std::string& in_digits)
        {
            // A run of zeros, such as 000, becomes the empty string; its size of 0 still works in
            // IsBelow and DecimalType.
            const std::size_t first = in_digits.find_first_not_of('0');
            return (std::string::npos == first) ? std::string() : in_digits.substr(first);
        }

        // Whether a magnitude of in_digits (no leading zeros) is below
        // in_limit, or at it for a negative number.
        bool IsBelow(const std::string& in_digits, const std::string& in_limit, bool in_isNegative)
        {
            // Without leading zeros the longer number is the larger one.
            if (in_digits.size() != in_limit.size())
            {
                return in_digits.size() < in_limit.size();
            }
            // At equal length the order of the texts is the order of the numbers. 2147483648 is
            // not below INTEGER_LIMIT and becomes a bigint, but after a minus it may be at the
            // limit and stays an integer.
            return (in_digits < in_limit) || (in_isNegative && (in_digits == in_limit));
        }

        // A number written as in_text (digits, a point, an exponent): an
        // integer within 32 bits, within 64 a bigint, else a decimal of its
        // digits; with a point a decimal of its digits (a double beyond a
        // decimal's); with an exponent a double. Empty for no number.
        std::string NumberType(const std::string& in_text, bool in_isNegative)
        {
            std::size_t at = 0;
            std::string whole;
            std::string fraction;
            for (; (at < in_text.size()) && IsDigit(in_text[at]); ++at)
            {
                whole += in_text[at];
            }
            const bool hasPoint = (at < in_text.size()) && ('.' == in_text[at]);
            for (at += hasPoint ? 1 : 0; (at < in_text.size()) && IsDigit(in_text[at]); ++at)
            {
                fraction += in_text[at];
            }
            // Either side of the point may be empty, as in 5. or .5, but not both. Testing this
            // before the exponent keeps a word such as e5 from being a number.
            if (whole.empty() && fraction.empty())
            {
                return std::string();
            }
            if ((at < in_text.size()) && ('e' == in_text[at]))
            {
                const char sign = (at + 1 < in_text.size()) ? in_text[at + 1] : '\0';
                // A sign is stepped over together with the e. exponent marks where the digits must
                // start, so 1e and 1e- give no type.
                at += (('+' == sign) || ('-' == sign)) ? 2 : 1;
                const std::size_t exponent = at;
                while ((at < in_text.size()) && IsDigit(in_text[at]))
                {
                    ++at;
                }
                return ((exponent < at) && (at == in_text.size())) ? "double" : std::string();
            }
            // Characters left over, as in 12ab or in the 1+2 that Read joins from several tokens,
            // mean it is no number.
            if (at != in_text.size())
            {
                return std::string();
            }
            const std::string digits = WithoutLeadingZeros(whole);
            if (hasPoint)
            {
                const std::string type = DecimalType(digits.size() + fraction.size(), fraction.size());
                // 12.50 has 2 + 2 digits and gives decimal(4,2). With more than 38 digits
                // DecimalType gives the empty string, and the number becomes a double.
                return type.empty() ? "double" : type;
            }
            if (IsBelow(digits, INTEGER_LIMIT, in_isNegative))
            {
                return "integer";
            }
            // A whole number past bigint becomes a decimal of scale 0. Past 38 digits the type is
            // empty and Read gives false.
            return IsBelow(digits, BIGINT_LIMIT, in_isNegative) ? "bigint" : DecimalType(digits.size(), 0);
        }

        // DECIMAL '...': the type of the number the text gives, empty for
        // none.
        std::string DecimalLiteralType(const std::string& in_text)
        {
            const std::size_t first = in_text.find_first_not_of(' ');
            if (std::string::npos == first)
            {
                return std::string();
            }
            // Spaces at both ends come off, then one sign. A character other than a space was
            // found above, so number is not empty when its first character is read.
            std::string number = in_text.substr(first, in_text.find_last_not_of(' ') - first + 1);
            number = (('-' == number[0]) || ('+' == number[0])) ? number.substr(1) : number;
            const std::size_t point = number.find('.');
            // Without a point, substr takes the whole text. A second point lands in fraction and
            // fails the digit test.
            const std::string whole = number.substr(0, point);
            const std::string fraction = (std::string::npos == point) ? std::string() : number.substr(point + 1);
            const auto isDigits = [](const std::string& in_digits) {
                return std::all_of(in_digits.begin(), in_digits.end(), IsDigit);
            };
            if ((whole.empty() && fraction.empty()) || !isDigits(whole) || !isDigits(fraction))
            {
                return std::string();
            }
            // The text ' -12.50 ' gives whole 12 and fraction 50, so 4 digits and scale 2:
            // decimal(4,2). Unlike in NumberType, too many digits give no type here and not a
            // double.
            return DecimalType(WithoutLeadingZeros(whole + fraction).size(), fraction.size());
        }

        std::size_t CharacterCount(const std::string& in_text)
        {
            // Counts the UTF-8 bytes that do not continue a character, those whose top two bits
            // are not 10. The bytes C3 A9 are one character: C3 counts and A9 does not.
            return static_cast<std::size_t>(std::count_if(in_text.begin(), in_text.end(), [](char in_byte) {
                return 0x80 != (static_cast<unsigned char>(in_byte) & 0xC0);
            }));
        }
    }

    // The range is [in_begin, in_end). On true, either out_isNull is set and out_type is empty, or
    // out_type holds the type. Both outputs are reset first, so nothing is left from an earlier
    // call. An empty range builds an empty number and gives false.
    bool TQLiteralType::Read(const TQStatementTokens& in_tokens, std::size_t in_begin, std::size_t in_end,
                             std::string& out_type, bool& out_isNull)
    {
        out_isNull = false;
        out_type.clear();
        if (in_begin + 1 == in_end)
        {
            if (Tokens::Token::LITERAL == in_tokens[in_begin].m_kind)
            {
                // An empty string gives varchar(0).
                out_type = "varchar(" + std::to_string(CharacterCount(in_tokens[in_begin].m_text)) + ")";
                return true;
            }
            out_isNull = in_tokens.IsWord(in_begin, "null");
            const char* const type =
                TypeOfWord(in_tokens, in_begin, std::begin(KEYWORD_VALUES), std::end(KEYWORD_VALUES));
            out_type = (nullptr == type) ? std::string() : type;
            // A lone token that is neither goes on to the number reading below, as 42 does.
            if (out_isNull || !out_type.empty())
            {
                return true;
            }
        }
        if ((in_begin + 2 == in_end) && (Tokens::Token::LITERAL == in_tokens[in_begin + 1].m_kind))
        {
            const char* const type =
                TypeOfWord(in_tokens, in_begin, std::begin(TYPED_LITERALS), std::end(TYPED_LITERALS));
            out_type = in_tokens.IsWord(in_begin, "decimal") ? DecimalLiteralType(in_tokens[in_begin + 1].m_text)
                       : (nullptr == type)                 ? std::string()
                                                            : type;
            // Two tokens that end in a string are settled here, whether the first is known or not.
            // Of the typed literals, DECIMAL alone has its string looked at.
            return !out_type.empty();
        }
        // A number, its sign first: the words, points and signs it is read
        // as ("1.5e-3" is 1, ., 5e, -, 3).
        const bool isNegative = in_tokens.IsPunctuation(in_begin, '-');
        std::string number;
        // A leading sign stays out of number. The minus is passed on separately because it admits
        // one more magnitude at the integer and bigint limits.
        for (std::size_t at = in_begin + ((isNegative || in_tokens.IsPunctuation(in_begin, '+')) ? 1 : 0);
             at < in_end; ++at)
        {
            const bool isPart = (Tokens::Token::WORD == in_tokens[at].m_kind) || in_tokens.IsPunctuation(at, '.') ||
                                in_tokens.IsPunctuation(at, '+') || in_tokens.IsPunctuation(at, '-');
            // A string, a parenthesis or another operator in the range means that it is no plain
            // number.
            if (!isPart)
            {
                return false;
            }
            number += in_tokens[at].m_text;
        }
        out_type = NumberType(number, isNegative);
        return !out_type.empty();
    }
}
}

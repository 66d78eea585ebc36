/*
 * Turns the text matched by the scanner into token values. Most values are copied into buffers
 * obtained from the parse tree builder, while a character string is rewritten in place. The
 * builder's limit checker tests the length of strings, names and words, but not of numbers. Where
 * the text decides between keyword and identifier, or integer and decimal, the method also sets
 * out_token.
 */
#include "SQLEngine/Parser/PSScannerActions.h"

#include <cstring>

#include "PSParseTreeGrammar.h"
#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"
#include "SQLEngine/Parser/PSKeywordTable.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    // The interval names of TIMESTAMPADD and TIMESTAMPDIFF.
    const char* const s_intervalNames[] = {
        "SQL_TSI_DAY",     "SQL_TSI_HOUR",    "SQL_TSI_FRAC_SECOND",
        "SQL_TSI_MINUTE",  "SQL_TSI_MONTH",   "SQL_TSI_QUARTER",
        "SQL_TSI_SECOND",  "SQL_TSI_WEEK",    "SQL_TSI_YEAR",
    };

    // The first number of 19 digits that no longer fits a signed 64-bit value.
    const char* const SIGNED_64_BIT_LIMIT = "9223372036854775808";
    const size_t SIGNED_64_BIT_DIGITS = 19;

    // A zero-filled builder buffer of the text's length and a NUL.
    char* NewValueBuffer(Vireo::SQLEngine::PSAbstractParseTreeBuilder& io_builder, size_t in_length)
    {
        // The bound leaves room for the extra NUL byte, so the cast to 32 bits cannot wrap to a
        // tiny buffer.
        VIREO_ASSERT(in_length < 0xFFFFFFFFu);
        return io_builder.AllocateUTF8Buffer(static_cast<vireo_uint32>(in_length + 1));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // Reduces doubled quotes to one and keeps the outer pair: 'it''s' with 7 characters becomes
    // 'it's' with 6. The limit is tested first, on the text as written.
    char* PSScannerActions::CharacterString(PSAbstractParseTreeBuilder& io_builder, char* io_text)
    {
        io_builder.GetLimitChecker().CheckMaxCharLiteralLen(io_text);
        // The pattern admits a quote inside only when doubled.
        const size_t length = strlen(io_text);
        // out never overtakes in, so no unread character is overwritten.
        size_t out = 1;
        for (size_t in = 1; in + 1 < length; ++in, ++out)
        {
            io_text[out] = io_text[in];
            if ('\'' == io_text[in])
            {
                ++in;
            }
        }
        io_text[out++] = '\'';
        io_text[out] = '\0';
        return io_text;
    }

    char* PSScannerActions::IntervalName(PSAbstractParseTreeBuilder& io_builder,
                                         const char* in_text, size_t in_length)
    {
        io_builder.GetLimitChecker().CheckMaxIdentifierLen(in_text);
        // The value keeps the statement's spelling, not the table's. A name missing from the table
        // ends in an error that carries it as a parameter.
        char* value = Copy(io_builder, in_text, in_length);
        for (const char* name : s_intervalNames)
        {
            if (PSKeywordTable::IsSameWord(in_text, in_length, name))
            {
                return value;
            }
        }
        LocalizableStringVecBuilder params(1);
        params.AddParameter(in_text, VIREO_NTS, ENC_UTF8);
        VIREO_THROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE_SPECIFIED),
                                        std::move(params.GetParameters())));
    }

    char* PSScannerActions::UnsignedInteger(PSAbstractParseTreeBuilder& io_builder,
                                            const char* in_text, size_t in_length,
                                            int& out_token)
    {
        if (in_length < SIGNED_64_BIT_DIGITS)
        {
            out_token = T_USINT_LIT;
        }
        else if (in_length > SIGNED_64_BIT_DIGITS)
        {
            out_token = T_DECNUM_LIT;
        }
        else
        {
            // With equal lengths, comparing text is comparing numbers: 9223372036854775807 stays
            // an integer, 9223372036854775808 becomes a decimal. Leading zeros count as digits.
            out_token = (strncmp(in_text, SIGNED_64_BIT_LIMIT, SIGNED_64_BIT_DIGITS) < 0)
                            ? T_USINT_LIT
                            : T_DECNUM_LIT;
        }
        return Copy(io_builder, in_text, in_length);
    }

    char* PSScannerActions::Copy(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                                 size_t in_length)
    {
        char* value = NewValueBuffer(io_builder, in_length);
        // No NUL is copied; the spare zero byte of the buffer ends the value.
        memcpy(value, in_text, in_length);
        return value;
    }

    char* PSScannerActions::QuotedIdentifier(PSAbstractParseTreeBuilder& io_builder,
                                             const char* in_text, size_t in_length,
                                             char in_open, char in_close)
    {
        VIREO_ASSERT(in_length >= 2);
        // The outer delimiters are dropped, so two bytes less suffice. The text "a""b" gives a"b.
        char* value = NewValueBuffer(io_builder, in_length - 2);
        // The pattern admits a delimiter inside only when doubled; the
        // second of each pair is the one kept.
        size_t out = 0;
        for (size_t in = 1; in + 1 < in_length; ++in)
        {
            const char byte = in_text[in];
            if ((in_close == byte) || (in_open == byte))
            {
                ++in;
            }
            value[out++] = in_text[in];
        }
        // Tested after the reduction, so a doubled delimiter counts once.
        io_builder.GetLimitChecker().CheckMaxIdentifierLen(value);
        return value;
    }

    char* PSScannerActions::Word(PSAbstractParseTreeBuilder& io_builder, const char* in_text,
                                 size_t in_length, int& out_token)
    {
        // A keyword without text yields its token and a null value, with no length test. Other
        // keywords and identifiers are tested and copied.
        const PSKeywordTable::Entry* keyword = PSKeywordTable::Find(in_text, in_length);
        if ((nullptr != keyword) && !keyword->m_carriesText)
        {
            out_token = keyword->m_token;
            return nullptr;
        }
        out_token = (nullptr == keyword) ? static_cast<int>(T_IDENTIFIER) : keyword->m_token;
        io_builder.GetLimitChecker().CheckMaxIdentifierLen(in_text);
        return Copy(io_builder, in_text, in_length);
    }
}
}

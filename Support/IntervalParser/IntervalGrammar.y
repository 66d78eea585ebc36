/* The grammar of one SQL interval literal: INTERVAL [sign] 'text' qualifier,
   or the same inside { }. The actions fill the caller's IntervalData through
   the parse context. */

%define api.prefix {vireo_interval_parser_}
%define api.pure full
%parse-param {Vireo::Support::IntervalParserContext* context}
%lex-param {Vireo::Support::IntervalParserContext* context}

%code requires {
#include "IntervalParserContext.h"
}

%code {
#include <string>
#include <vector>

#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_wstring.h"
#include "tools.h"

// The scanner is called through the handle that the context points at.
int vireo_interval_parser_lex(VIREO_INTERVAL_PARSER_STYPE* out_value, void* in_scanner);

static int vireo_interval_parser_lex(VIREO_INTERVAL_PARSER_STYPE* out_value,
                                     Vireo::Support::IntervalParserContext* in_context)
{
    return vireo_interval_parser_lex(out_value, *in_context->m_scannerRef);
}

// Every grown parse stack comes from the context's allocator, so that an
// exception cannot leak it.
#define YYMALLOC(size) (context->m_allocator.Malloc(size))
#define YYFREE(block) (context->m_allocator.Free(block))

namespace
{
    // The fractional-seconds precision lives in 16 bits; a larger number is
    // refused as the conversion of its digits would be.
    vireo_int16 ToFractionalPrecision(vireo_int32 in_precision)
    {
        if (in_precision > 32767)
        {
            std::vector<Vireo::Support::vireo_wstring> params;
            params.push_back(
                Vireo::Support::NumberConverter::Int_And_Float_Impl<vireo_int32>::ConvertToWString(
                    in_precision));
            VIREO_THROW(Vireo::Support::NumberConversionOutOfRangeException(
                L"StrToNumConvFailedOverflow", params));
        }
        return static_cast<vireo_int16>(in_precision);
    }

    void SetLeadingPrecision(Vireo::Support::IntervalParserContext* io_context,
                             vireo_int32 in_leading, bool in_hasLeading,
                             vireo_int32 in_fractional, bool in_hasFractional)
    {
        Vireo::Support::IntervalData& data = io_context->GetIntervalData();
        data.m_leadingPrecision = in_leading;
        data.m_hasLeadingPrecision = in_hasLeading;
        data.m_fractionalPrecision = ToFractionalPrecision(in_fractional);
        data.m_hasFractionalPrecision = in_hasFractional;
    }

    void SetFractionalPrecision(Vireo::Support::IntervalParserContext* io_context,
                                vireo_int32 in_fractional, bool in_hasFractional)
    {
        Vireo::Support::IntervalData& data = io_context->GetIntervalData();
        data.m_fractionalPrecision = ToFractionalPrecision(in_fractional);
        data.m_hasFractionalPrecision = in_hasFractional;
    }

    // The interval type of START TO END; pairs that name no interval give -1.
    vireo_int32 PairType(vireo_int32 in_start, vireo_int32 in_end)
    {
        using namespace Vireo::Support;
        static const struct
        {
            vireo_int32 m_start;
            vireo_int32 m_end;
            vireo_int32 m_type;
        } s_pairs[] = {
            { INTERVAL_TYPE_YEAR, INTERVAL_TYPE_MONTH, INTERVAL_TYPE_YEAR_TO_MONTH },
            { INTERVAL_TYPE_DAY, INTERVAL_TYPE_HOUR, INTERVAL_TYPE_DAY_TO_HOUR },
            { INTERVAL_TYPE_DAY, INTERVAL_TYPE_MINUTE, INTERVAL_TYPE_DAY_TO_MINUTE },
            { INTERVAL_TYPE_DAY, INTERVAL_TYPE_SECOND, INTERVAL_TYPE_DAY_TO_SECOND },
            { INTERVAL_TYPE_HOUR, INTERVAL_TYPE_MINUTE, INTERVAL_TYPE_HOUR_TO_MINUTE },
            { INTERVAL_TYPE_HOUR, INTERVAL_TYPE_SECOND, INTERVAL_TYPE_HOUR_TO_SECOND },
            { INTERVAL_TYPE_MINUTE, INTERVAL_TYPE_SECOND, INTERVAL_TYPE_MINUTE_TO_SECOND },
        };
        for (const auto& pair : s_pairs)
        {
            if ((pair.m_start == in_start) && (pair.m_end == in_end))
            {
                return pair.m_type;
            }
        }
        return INTERVAL_TYPE_NONE;
    }
}
}

%union {
    Vireo::Support::IntervalTextSpan m_text;
    vireo_int32 m_number;
}

%token YEAR_T 258
%token MONTH_T 259
%token DAY_T 260
%token HOUR_T 261
%token MINUTE_T 262
%token SECOND_T 263
%token TO_T 264
%token INTERVAL_T 265
%token <m_text> INTERVALVALUE_T 266
%token <m_number> PRECISION_T 267

%type <m_number> START_FIELD END_FIELD NON_SECOND_DATETIME_FIELD SECOND_DATETIME_FIELD

%start INTERVALLITERAL

%%

INTERVALLITERAL
    : INTERVAL_T SIGN INTERVALSTRING INTERVALQUALIFIER
    | '{' INTERVAL_T SIGN INTERVALSTRING INTERVALQUALIFIER '}'
    ;

SIGN
    : '+' { context->GetIntervalData().m_isNegative = false; }
    | '-' { context->GetIntervalData().m_isNegative = true; }
    | %empty { context->GetIntervalData().m_isNegative = false; }
    ;

INTERVALQUALIFIER
    : SINGLE_DATETIME_FIELD
    | START_FIELD TO_T END_FIELD { context->GetIntervalData().m_intervalType = PairType($1, $3); }
    ;

SINGLE_DATETIME_FIELD
    : NON_SECOND_DATETIME_FIELD INTERVAL_LEADING_FIELD_PRECISION_OPT
        { context->GetIntervalData().m_intervalType = $1; }
    | SECOND_DATETIME_FIELD INTERVAL_SECONDS_LEADING_FIELD_AND_FRACTIONAL_PRECISION_OPT
        { context->GetIntervalData().m_intervalType = Vireo::Support::INTERVAL_TYPE_SECOND; }
    ;

START_FIELD
    : NON_SECOND_DATETIME_FIELD INTERVAL_LEADING_FIELD_PRECISION_OPT { $$ = $1; }
    ;

END_FIELD
    : NON_SECOND_DATETIME_FIELD { $$ = $1; }
    | SECOND_DATETIME_FIELD INTERVAL_FRACTIONAL_SECONDS_PRECISION_OPT { $$ = Vireo::Support::INTERVAL_TYPE_SECOND; }
    ;

INTERVAL_LEADING_FIELD_PRECISION_OPT
    : '(' PRECISION_T ')' { SetLeadingPrecision(context, $2, true, 0, false); }
    | %empty { SetLeadingPrecision(context, 2, false, 0, false); }
    ;

INTERVAL_FRACTIONAL_SECONDS_PRECISION_OPT
    : '(' PRECISION_T ')' { SetFractionalPrecision(context, $2, true); }
    | %empty { SetFractionalPrecision(context, 6, false); }
    ;

INTERVAL_SECONDS_LEADING_FIELD_AND_FRACTIONAL_PRECISION_OPT
    : '(' PRECISION_T ')' { SetLeadingPrecision(context, $2, true, 6, false); }
    | '(' PRECISION_T ',' PRECISION_T ')' { SetLeadingPrecision(context, $2, true, $4, true); }
    | %empty { SetLeadingPrecision(context, 2, false, 6, false); }
    ;

NON_SECOND_DATETIME_FIELD
    : YEAR_T { $$ = Vireo::Support::INTERVAL_TYPE_YEAR; }
    | MONTH_T { $$ = Vireo::Support::INTERVAL_TYPE_MONTH; }
    | DAY_T { $$ = Vireo::Support::INTERVAL_TYPE_DAY; }
    | HOUR_T { $$ = Vireo::Support::INTERVAL_TYPE_HOUR; }
    | MINUTE_T { $$ = Vireo::Support::INTERVAL_TYPE_MINUTE; }
    ;

SECOND_DATETIME_FIELD
    : SECOND_T { $$ = Vireo::Support::INTERVAL_TYPE_SECOND; }
    ;

INTERVALSTRING
    : INTERVALVALUE_T
        { context->OnIntervalStringParsed(std::string_view($1.m_data, static_cast<size_t>($1.m_length))); }
    ;

%%

void vireo_interval_parser_error(Vireo::Support::IntervalParserContext* io_context,
                                 const char* in_message)
{
    (void)io_context;
    // The parse simply fails on a syntax error; the caller reports it.
    if (0 == strcmp(in_message, "syntax error"))
    {
        return;
    }
    const std::string message =
        std::string("Vireo::Support::IntervalParser::Parse() failed: ") + in_message;
    VIREO_THROW(Vireo::Support::vireo_wstring(message.data(), static_cast<vireo_int32>(message.size()),
                                              Vireo::Support::ENC_UTF8));
}

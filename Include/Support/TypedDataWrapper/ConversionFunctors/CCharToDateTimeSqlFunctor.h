/*
 * Turns application text, narrow or wide, into date, time and timestamp structures for parameters.
 * The call operator hands the value to the inherited Convert, which takes a negative length as 0,
 * narrows wide text and calls back ConvertText, where the SQL type picks the reader at compile
 * time. Initialize has to run first: it stores the text encoding and the fraction precision that
 * later conversions read.
 */
#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTODATETIMESQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CCHARTODATETIMESQLFUNCTOR_H

#include <type_traits>

#include "Support/TypedDataWrapper/ConversionFunctors/CCharToNumberSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"

// Parameters bound as C CHAR or C WCHAR text into DATE, TIME and TIMESTAMP,
// under the parameter rules: a time of day in a date, and fraction digits
// beyond the column's precision that are not zero, are errors.
namespace Vireo
{
namespace Support
{
    // A range test, right only while TIME's value lies between those of DATE and TIMESTAMP and no
    // other type's does.
    constexpr bool IsDateTimeCToSqlTarget(ZUZType in_sqlType)
    {
        return (ZUZ_SQL_TYPE_DATE <= in_sqlType) && (in_sqlType <= ZUZ_SQL_TYPE_TIMESTAMP);
    }

    template <ZUZType C, ZUZType S>
    class CCharToDateTimeSqlFunctor
        : public CCharToSqlSource<C, CCharToDateTimeSqlFunctor<C, S>>
    {
    public:
        typedef CCharToSqlSource<C, CCharToDateTimeSqlFunctor<C, S>> Source;

        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            // This Initialize hides the inherited one, so without this call wide text would be
            // narrowed as the default ENC_UTF8.
            Source::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            m_precision = in_sqlMetadata.GetPrecision();
        }

        // Called by the base through a cast to this class, so it must stay public and keep this
        // signature. out_target must point to the structure that belongs to S.
        void ConvertText(const char* in_text, vireo_uint32 in_length, void* out_target,
                         vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            // Set before the text is read, so it stands even when the reader posts an error. Wide
            // text that cannot be narrowed never gets here and leaves the length as it came.
            io_targetLength = static_cast<vireo_int32>(CToSqlFixedTargetSize<S>);
            if constexpr (ZUZ_SQL_TYPE_DATE == S)
            {
                ZUZDate& target = *static_cast<ZUZDate*>(out_target);
                StringTypesConversion::StringToDate(in_text, in_length, true, target.Year,
                                                    target.Month, target.Day, in_listener);
            }
            else if constexpr (ZUZ_SQL_TYPE_TIME == S)
            {
                ZUZTime& target = *static_cast<ZUZTime*>(out_target);
                // With a precision of 3, a fraction of .1230 loses only a zero and is accepted,
                // while .1234 is an error.
                StringTypesConversion::StringToTime(in_text, in_length, true, m_precision,
                                                    target.Hour, target.Minute, target.Second,
                                                    target.Fraction, in_listener);
            }
            else
            {
                StringTypesConversion::StringToTimestamp(in_text, in_length, true, m_precision,
                                                         static_cast<ZUZTimestamp*>(out_target),
                                                         in_listener);
            }
        }

        // The column's fraction digits; DATE has none.
        vireo_int16 m_precision = 0;
    };

    // No other specialization may accept the same pairs, or the choice becomes ambiguous.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<((ZUZ_C_CHAR == C) || (ZUZ_C_WCHAR == C)) &&
                                         IsDateTimeCToSqlTarget(S)>>
        : public CCharToDateTimeSqlFunctor<C, S>
    {
    public:
        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener) const
        {
            // The base depends on the template parameters, so Convert is found only through
            // "this->".
            this->Convert(in_source, in_sourceLength, in_target, io_targetLength, in_listener);
        }
    };
}
}

#endif

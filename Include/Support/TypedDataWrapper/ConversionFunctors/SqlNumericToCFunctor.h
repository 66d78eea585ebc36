#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLNUMERICTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLNUMERICTOCFUNCTOR_H

#include <sqltypes.h>

#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"

// The NUMERIC and DECIMAL functors. The two SQL types behave identically, so
// each C target family has one body below and every pair's functor is that
// body under its own name. The source is a ZUZExactNumericType value record;
// in_sourceLength is never read. Settings are copied in by the builder and
// only read afterwards, so one functor may serve any number of calls at
// once. Outcomes are posted, never thrown; a null source fails the assertion
// "in_source".
namespace Vireo
{
namespace Support
{
    // Text with the rules of NumericTypesConversion, at the capacity of the
    // call.
    class ExactNumericToCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        // A value's plain text is copied as it is (see
        // NumericTypesConversion::ConvertPlainTextToChar).
        bool FromText(const char* in_text, vireo_uint32 in_length, void* in_target, SQLLEN& io_targetLength,
                      IConversionListener& in_listener) const;

        bool m_keepLeadingZero = false;
        bool m_truncateZero = true;
    };

    class ExactNumericToWCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        bool FromText(const char* in_text, vireo_uint32 in_length, void* in_target, SQLLEN& io_targetLength,
                      IConversionListener& in_listener) const;

        EncodingType m_targetEncoding = ENC_UTF16_LE;
        bool m_keepLeadingZero = false;
        bool m_truncateZero = true;
    };

    // 0 and 1 exactly; a value strictly between 0 and 2 gives its integer
    // part with fractional truncation whose specifier is the bit stored;
    // anything else is out of range and stores nothing.
    class ExactNumericToBitFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };

    // The integer and floating targets through the value's own getter of
    // the C type. What the getter returns is stored even on overflow, which
    // is then posted by sign. An integer target also reports a dropped
    // non-zero fraction; a floating one never reports a lost digit.
    template <typename T, T (ZUZExactNumericType::*Getter)(bool&) const>
    class ExactNumericToNumberFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };

    // SQL_NUMERIC_STRUCT at the C precision and scale. On overflow the
    // structure may be partly written and is not to be read.
    class ExactNumericToNumericFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        vireo_int16 m_sourcePrecision = 0; // carried, not read
        vireo_int16 m_targetPrecision = 38;
        vireo_int16 m_targetScale = 0;
    };

    // A single-field SQL_INTERVAL_STRUCT of the given type: the integer part
    // in its one field, never carried into a larger unit. A leading field of
    // more than m_leadingPrecision digits (or above 999999999) posts interval
    // field overflow and leaves only the sign set, the type 0. SECOND also
    // takes the first m_targetPrecision fraction digits, cut, not rounded; a
    // precision outside 0 to 9 fails an assertion.
    template <SQLINTERVAL IntervalType>
    class ExactNumericToIntervalFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        vireo_int32 m_leadingPrecision = 2;
        vireo_int16 m_targetPrecision = 6;
    };

    // C LONG is 4 bytes on every build, as ODBC defines it.
    using ExactNumericToInt8Functor =
        ExactNumericToNumberFunctor<vireo_int8, &ZUZExactNumericType::GetInt8>;
    using ExactNumericToUInt8Functor =
        ExactNumericToNumberFunctor<vireo_uint8, &ZUZExactNumericType::GetUInt8>;
    using ExactNumericToInt16Functor =
        ExactNumericToNumberFunctor<vireo_int16, &ZUZExactNumericType::GetInt16>;
    using ExactNumericToUInt16Functor =
        ExactNumericToNumberFunctor<vireo_uint16, &ZUZExactNumericType::GetUInt16>;
    using ExactNumericToInt32Functor =
        ExactNumericToNumberFunctor<vireo_int32, &ZUZExactNumericType::GetInt32>;
    using ExactNumericToUInt32Functor =
        ExactNumericToNumberFunctor<vireo_uint32, &ZUZExactNumericType::GetUInt32>;
    using ExactNumericToInt64Functor =
        ExactNumericToNumberFunctor<vireo_int64, &ZUZExactNumericType::GetInt64>;
    using ExactNumericToUInt64Functor =
        ExactNumericToNumberFunctor<vireo_uint64, &ZUZExactNumericType::GetUInt64>;
    using ExactNumericToFloatFunctor =
        ExactNumericToNumberFunctor<float, &ZUZExactNumericType::GetSingle>;
    using ExactNumericToDoubleFunctor =
        ExactNumericToNumberFunctor<double, &ZUZExactNumericType::GetDouble>;

#define VIREO_SQL_NUMERIC_TO_C_PAIR(S, C, BODY)                                                   \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public BODY                                                      \
    {                                                                                            \
    };

#define VIREO_SQL_NUMERIC_TO_C_PAIRS(S)                                                           \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_CHAR, ExactNumericToCharFunctor)                         \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_WCHAR, ExactNumericToWCharFunctor)                       \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_BIT, ExactNumericToBitFunctor)                           \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_STINYINT, ExactNumericToInt8Functor)                     \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_TINYINT, ExactNumericToInt8Functor)                      \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_UTINYINT, ExactNumericToUInt8Functor)                    \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_SSHORT, ExactNumericToInt16Functor)                      \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_SHORT, ExactNumericToInt16Functor)                       \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_USHORT, ExactNumericToUInt16Functor)                     \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_SLONG, ExactNumericToInt32Functor)                       \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_LONG, ExactNumericToInt32Functor)                        \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_ULONG, ExactNumericToUInt32Functor)                      \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_SBIGINT, ExactNumericToInt64Functor)                     \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_UBIGINT, ExactNumericToUInt64Functor)                    \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_FLOAT, ExactNumericToFloatFunctor)                       \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_DOUBLE, ExactNumericToDoubleFunctor)                     \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_NUMERIC, ExactNumericToNumericFunctor)                   \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_YEAR, ExactNumericToIntervalFunctor<SQL_IS_YEAR>) \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_MONTH,                                          \
                                ExactNumericToIntervalFunctor<SQL_IS_MONTH>)                     \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_DAY, ExactNumericToIntervalFunctor<SQL_IS_DAY>) \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_HOUR, ExactNumericToIntervalFunctor<SQL_IS_HOUR>) \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_MINUTE,                                         \
                                ExactNumericToIntervalFunctor<SQL_IS_MINUTE>)                    \
    VIREO_SQL_NUMERIC_TO_C_PAIR(S, ZUZ_C_INTERVAL_SECOND,                                         \
                                ExactNumericToIntervalFunctor<SQL_IS_SECOND>)

    VIREO_SQL_NUMERIC_TO_C_PAIRS(ZUZ_SQL_NUMERIC)
    VIREO_SQL_NUMERIC_TO_C_PAIRS(ZUZ_SQL_DECIMAL)

#undef VIREO_SQL_NUMERIC_TO_C_PAIRS
#undef VIREO_SQL_NUMERIC_TO_C_PAIR
}
}

#endif

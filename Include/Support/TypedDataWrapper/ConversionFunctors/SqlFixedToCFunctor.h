#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLFIXEDTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLFIXEDTOCFUNCTOR_H

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// Fixed-length SQL values (NUMERIC to GUID, ZUZType 49 to 78) into C BINARY:
// the application receives the value's binary image, field by field in host
// byte order, with every pad byte zero.
//
// Image sizes: the integers and floating types their width; NUMERIC and
// DECIMAL 68; DATE 6; TIME 10 (the fraction right after the second, without
// the record's pad); TIMESTAMP 16; the intervals 8 to 24 (the fields, the
// negative flag, 3 pad bytes); GUID 20 (with its set flag and 3 pad bytes).
// A capacity below the image size posts "NumericValOutOfRange" with specifier
// 2 and reports the capacity; nothing is written. The value is neither
// validated nor normalised.
namespace Vireo
{
namespace Support
{
    template <ZUZType S>
    class SqlFixedToBinaryFunctor
    {
    public:
        // The capacity is the entry value of io_targetLength.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        // Copied by the builder; each call brings its own capacity.
        SQLLEN m_targetLength = 0;
    };

#define VIREO_SQL_FIXED_TO_BINARY(S)                                                              \
    extern template class SqlFixedToBinaryFunctor<S>;                                            \
    template <>                                                                                  \
    class SqlToCFunctor<S, ZUZ_C_BINARY> : public SqlFixedToBinaryFunctor<S>                     \
    {                                                                                            \
    };

    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_NUMERIC)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_DECIMAL)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_STINYINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_UTINYINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_SSMALLINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_USMALLINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_SINTEGER)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_UINTEGER)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_SBIGINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_UBIGINT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_REAL)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_FLOAT)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_DOUBLE)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_TYPE_DATE)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_TYPE_TIME)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_TYPE_TIMESTAMP)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_DAY)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_DAY_TO_HOUR)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_DAY_TO_SECOND)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_HOUR)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_MINUTE)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_MONTH)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_SECOND)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_YEAR)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)
    VIREO_SQL_FIXED_TO_BINARY(ZUZ_SQL_GUID)

#undef VIREO_SQL_FIXED_TO_BINARY
}
}

#endif

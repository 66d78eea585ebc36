#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCOMMONTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCOMMONTOCFUNCTOR_H

#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// Bodies that several source families share.

// The application sees the published layouts of the ODBC structures on
// every build.
static_assert(19 == sizeof(SQL_NUMERIC_STRUCT), "ODBC numeric structure");
static_assert(28 == sizeof(SQL_INTERVAL_STRUCT), "ODBC interval structure");
static_assert(16 == sizeof(SQLGUID), "ODBC GUID structure");
static_assert(6 == sizeof(DATE_STRUCT), "ODBC date structure");

namespace Vireo
{
namespace Support
{
    // A number has no way into an interval of several fields: the pair exists
    // in the builder table, but every value is refused. Neither the target
    // nor the length is touched.
    class SqlNumberToCMultiFieldIntervalRefusal
    {
    public:
        void operator()(const void* /* in_source */, SQLLEN /* in_sourceLength */,
                        void* /* in_target */, SQLLEN& /* io_targetLength */,
                        IConversionListener& in_listener) const
        {
            in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
        }
    };

#define VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, C)                                                  \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public SqlNumberToCMultiFieldIntervalRefusal                     \
    {                                                                                            \
    };

    // SQL INTEGER into C INTERVAL MINUTE TO SECOND is left out: the factory
    // has no cell for it and refuses the pair before any value is converted.
#define VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(S, WITH_MINUTE_TO_SECOND)                              \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_DAY_TO_HOUR)                             \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                           \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_DAY_TO_SECOND)                           \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                          \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                          \
    WITH_MINUTE_TO_SECOND(S)                                                                     \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_YEAR_TO_MONTH)

#define VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL(S)                                                \
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL(S, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
#define VIREO_SQL_TO_C_NO_REFUSAL(S)

    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_BIT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_NUMERIC, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_DECIMAL, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_STINYINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_UTINYINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_SSMALLINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_USMALLINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_SINTEGER, VIREO_SQL_TO_C_NO_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_UINTEGER, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_SBIGINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_UBIGINT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_REAL, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_FLOAT, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)
    VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS(ZUZ_SQL_DOUBLE, VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL)

#undef VIREO_SQL_TO_C_NO_REFUSAL
#undef VIREO_SQL_TO_C_MINUTE_TO_SECOND_REFUSAL
#undef VIREO_SQL_TO_C_MULTI_FIELD_REFUSALS
#undef VIREO_SQL_TO_C_MULTI_FIELD_REFUSAL

    // A value whose C type has exactly its in-memory form: the N bytes are
    // copied as they are, without any check, and nothing is posted. A NaN
    // or a date with fields out of range is copied too.
    template <SQLLEN N>
    class SqlToCIdentityCopy
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& /* in_listener */) const
        {
            io_targetLength = N;
            if (nullptr != in_target)
            {
                memcpy(in_target, in_source, static_cast<size_t>(N));
            }
        }
    };

    // The integer pairs of the same width and signedness are served by the
    // integer family, whose copies behave the same way.
#define VIREO_SQL_TO_C_IDENTITY_COPY(S, C, N)                                                     \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public SqlToCIdentityCopy<N>                                     \
    {                                                                                            \
    };

    VIREO_SQL_TO_C_IDENTITY_COPY(ZUZ_SQL_BIT, ZUZ_C_BIT, 1)
    VIREO_SQL_TO_C_IDENTITY_COPY(ZUZ_SQL_REAL, ZUZ_C_FLOAT, 4)
    VIREO_SQL_TO_C_IDENTITY_COPY(ZUZ_SQL_FLOAT, ZUZ_C_DOUBLE, 8)
    VIREO_SQL_TO_C_IDENTITY_COPY(ZUZ_SQL_DOUBLE, ZUZ_C_DOUBLE, 8)
    // The date record has the layout of the ODBC date structure.
    VIREO_SQL_TO_C_IDENTITY_COPY(ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_DATE, 6)

#undef VIREO_SQL_TO_C_IDENTITY_COPY

    // Stores a value into the one field of a single-field interval of the
    // given type.
    inline void SetSqlToCIntervalField(SQL_INTERVAL_STRUCT& io_interval, SQLINTERVAL in_type,
                                       vireo_uint32 in_value)
    {
        switch (in_type)
        {
            case SQL_IS_YEAR:
                io_interval.intval.year_month.year = in_value;
                break;
            case SQL_IS_MONTH:
                io_interval.intval.year_month.month = in_value;
                break;
            case SQL_IS_DAY:
                io_interval.intval.day_second.day = in_value;
                break;
            case SQL_IS_HOUR:
                io_interval.intval.day_second.hour = in_value;
                break;
            case SQL_IS_MINUTE:
                io_interval.intval.day_second.minute = in_value;
                break;
            default:
                io_interval.intval.day_second.second = in_value;
                break;
        }
    }

    // An interval structure of the given type and sign with every field 0.
    inline SQL_INTERVAL_STRUCT ClearedSqlToCInterval(SQLINTERVAL in_type, bool in_isNegative)
    {
        SQL_INTERVAL_STRUCT interval;
        memset(&interval, 0, sizeof(interval));
        interval.interval_type = in_type;
        interval.interval_sign = in_isNegative ? SQL_TRUE : SQL_FALSE;
        return interval;
    }
}
}

#endif

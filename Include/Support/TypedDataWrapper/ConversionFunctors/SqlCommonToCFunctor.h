#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCOMMONTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLCOMMONTOCFUNCTOR_H

#include <cstring>

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// Bodies that several source families share.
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

    // SQL DATE into C DATE: the date record has the layout of the ODBC date
    // structure, so its six bytes are copied as they are, unvalidated.
    template <>
    class SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_TYPE_DATE>
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& /* in_listener */) const
        {
            static constexpr SQLLEN DATE_BYTES = 6;
            io_targetLength = DATE_BYTES;
            if (nullptr != in_target)
            {
                memcpy(in_target, in_source, DATE_BYTES);
            }
        }
    };
}
}

#endif

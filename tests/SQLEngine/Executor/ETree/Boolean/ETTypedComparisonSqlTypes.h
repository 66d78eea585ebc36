/*
 * Ties each comparison value type to an SQL type and a signedness at compile time, and creates
 * metadata from such a pair at run time. A test template written for a value type T reads SQL_TYPE
 * and IS_UNSIGNED from the trait and hands them to TypedComparisonMetadata. That function uses the
 * process-wide type factory, so a fixture has to install the factory before calling it.
 */
#ifndef VIREO_TESTS_ETTYPEDCOMPARISONSQLTYPES_H
#define VIREO_TESTS_ETTYPEDCOMPARISONSQLTYPES_H

#include <sql.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace EngineTestHelpers
{
    // The SQL type (and signedness) that the comparison factory picks each
    // comparison value type for, so that a test's holders are the factory's
    // own for that type.
    template <typename T>
    struct TypedComparisonSqlType;

// The primary template is declared but not defined, so a value type with no entry below stops
// compilation instead of getting a default. The test that walks all comparison value types
// instantiates this trait for each, so a new value type needs an entry here too. The macro is
// undefined after the list to keep its name out of the including files.
#define TYPED_COMPARISON_SQL_TYPE(T, in_sqlType, in_isUnsigned)                                  \
    template <>                                                                                  \
    struct TypedComparisonSqlType<T>                                                             \
    {                                                                                            \
        static constexpr vireo_int16 SQL_TYPE = in_sqlType;                                      \
        static constexpr bool IS_UNSIGNED = in_isUnsigned;                                       \
    };
    // Integer types come in pairs that differ in the flag alone: unsigned short gives SQL_SMALLINT
    // with true, short gives SQL_SMALLINT with false. The one-byte entries spell out signed char
    // and unsigned char because plain char is a third, distinct type in C++. A value type has a
    // single entry, so ZUZSingleFieldInterval stands for SQL_INTERVAL_DAY alone.
    TYPED_COMPARISON_SQL_TYPE(unsigned char, SQL_TINYINT, true)
    TYPED_COMPARISON_SQL_TYPE(signed char, SQL_TINYINT, false)
    TYPED_COMPARISON_SQL_TYPE(unsigned short, SQL_SMALLINT, true)
    TYPED_COMPARISON_SQL_TYPE(short, SQL_SMALLINT, false)
    TYPED_COMPARISON_SQL_TYPE(unsigned int, SQL_INTEGER, true)
    TYPED_COMPARISON_SQL_TYPE(int, SQL_INTEGER, false)
    TYPED_COMPARISON_SQL_TYPE(unsigned long long, SQL_BIGINT, true)
    TYPED_COMPARISON_SQL_TYPE(long long, SQL_BIGINT, false)
    TYPED_COMPARISON_SQL_TYPE(double, SQL_DOUBLE, false)
    TYPED_COMPARISON_SQL_TYPE(float, SQL_REAL, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZExactNumericType, SQL_NUMERIC, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZDate, SQL_TYPE_DATE, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZTime, SQL_TYPE_TIME, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZTimestamp, SQL_TYPE_TIMESTAMP, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZSingleFieldInterval, SQL_INTERVAL_DAY, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZDayHourInterval, SQL_INTERVAL_DAY_TO_HOUR, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZDayMinuteInterval, SQL_INTERVAL_DAY_TO_MINUTE, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZDaySecondInterval, SQL_INTERVAL_DAY_TO_SECOND, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZHourMinuteInterval, SQL_INTERVAL_HOUR_TO_MINUTE, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZHourSecondInterval, SQL_INTERVAL_HOUR_TO_SECOND, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZMinuteSecondInterval, SQL_INTERVAL_MINUTE_TO_SECOND, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZSecondInterval, SQL_INTERVAL_SECOND, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZYearMonthInterval, SQL_INTERVAL_YEAR_TO_MONTH, false)
    TYPED_COMPARISON_SQL_TYPE(Vireo::Support::ZUZGuid, SQL_GUID, false)
#undef TYPED_COMPARISON_SQL_TYPE

    // A comparison's metadata from the process-wide type factory.
    inline Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> TypedComparisonMetadata(
        vireo_int16 in_sqlType, bool in_isUnsigned,
        Vireo::Support::ZUZBufferOwnership in_ownership = Vireo::Support::ZUZ_BUFFER_OWNED)
    {
        // The AutoPtr takes the factory's raw pointer at once, so the caller owns the metadata. No
        // encoding is set here, even for character types. Owned buffers are the default; the
        // failed-construction test passes ZUZ_BUFFER_ATTACHED with SQL_VARCHAR to get a holder
        // without storage, which the functor refuses.
        return Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                ->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, in_ownership));
    }
}

#endif

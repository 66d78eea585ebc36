#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLFUNCTOR_H

#include <cstdint>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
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
#include "Support/ZUZType.h"
#include "Support/ZUZYearMonthInterval.h"

// The calling contract of every C-to-SQL functor.
//
// A functor converts one non-NULL application value into one SQL value:
//
//   void operator()(const void* in_source, vireo_int32 in_sourceLength,
//                   void* in_target, vireo_int32& io_targetLength,
//                   IConversionListener& in_listener);
//
// - in_source: the application's value at its row offset, never null.
// - in_sourceLength: its length in bytes, 0 to 2147483647 (the converter
//   refuses any other with HY090 before the functor runs); no terminator is
//   counted or needed.
// - in_target: the SQL value's buffer, already sized to the target size.
// - io_targetLength: the target size on entry; on return the bytes of the
//   value. A functor that stored a shortened value may report the written
//   length negated; the six lowest 32-bit values count as 0.
// - in_listener: receives the shared results of ConversionResult by const
//   reference; data problems are posted, never thrown.
//
// The functors that write exact numbers or integers as text take two more
// bools, keep-leading-zero and truncate-zero, which their converter keeps.
//
// Target size. A functor whose target is text or bytes defines
//
//   vireo_uint32 GetTargetSize(vireo_int32 in_sourceLength);
//
// which answers the size the converter gives the target before the call: the
// length its builder stored, or one worked out from the value's own length
// (and kept in the functor for the call). Every other functor gets the fixed
// size of its SQL type's value record (CToSqlFixedTargetSize).
//
// State. A functor with settings defines
//
//   void Initialize(const SqlCTypeMetadata& in_cMetadata,
//                   const SqlTypeMetadata& in_sqlMetadata,
//                   IConversionFlagsSource* in_flags);
//
// which its default builder calls once, right after construction; it copies
// what it needs and keeps no reference to either metadata. Conversion flags
// are read through ReadConversionFlag (QixCToSqlDefaultBuilder.h).
namespace Vireo
{
namespace Support
{
    // One functor type per supported (C type, SQL type) pair; each family
    // specialises the pairs it serves. The third parameter is always void.
    template <ZUZType C, ZUZType S, typename = void>
    class CToSqlFunctor;

    // The pairs whose functors write exact numbers or integers as text and so
    // take the two numeric-text flags.
    constexpr bool IsNumericTextCToSqlPair(ZUZType in_cType, ZUZType in_sqlType)
    {
        return (ZUZ_C_NUMERIC <= in_cType) && (in_cType <= ZUZ_C_LONG) &&
               (ZUZ_SQL_CHAR <= in_sqlType) && (in_sqlType <= ZUZ_SQL_WLONGVARCHAR);
    }

    // Base of the functors of the derived shape: one virtual operation,
    // Convert, and no virtual destructor, since a functor lives by value
    // inside its converter. The call operator reaches the functor's own
    // Convert by a qualified call, so the converter pays no virtual dispatch.
    template <typename F, ZUZType C, ZUZType S, bool Flagged = IsNumericTextCToSqlPair(C, S)>
    class CToSqlFunctorHelper
    {
    public:
        virtual void Convert(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                             vireo_int32& io_targetLength, IConversionListener& in_listener) = 0;

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener)
        {
            static_cast<F&>(*this).F::Convert(in_source, in_sourceLength, in_target,
                                              io_targetLength, in_listener);
        }

    protected:
        CToSqlFunctorHelper() = default;
        CToSqlFunctorHelper(const CToSqlFunctorHelper&) = default;
        CToSqlFunctorHelper& operator=(const CToSqlFunctorHelper&) = default;
        ~CToSqlFunctorHelper() = default;
    };

    template <typename F, ZUZType C, ZUZType S>
    class CToSqlFunctorHelper<F, C, S, true>
    {
    public:
        virtual void Convert(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                             vireo_int32& io_targetLength, IConversionListener& in_listener,
                             bool in_keepLeadingZero, bool in_truncateZero) = 0;

        void operator()(const void* in_source, vireo_int32 in_sourceLength, void* in_target,
                        vireo_int32& io_targetLength, IConversionListener& in_listener,
                        bool in_keepLeadingZero, bool in_truncateZero)
        {
            static_cast<F&>(*this).F::Convert(in_source, in_sourceLength, in_target,
                                              io_targetLength, in_listener, in_keepLeadingZero,
                                              in_truncateZero);
        }

    protected:
        CToSqlFunctorHelper() = default;
        CToSqlFunctorHelper(const CToSqlFunctorHelper&) = default;
        CToSqlFunctorHelper& operator=(const CToSqlFunctorHelper&) = default;
        ~CToSqlFunctorHelper() = default;
    };

    // The value record that a fixed-size SQL type keeps in its SqlData.
    template <ZUZType S, typename = void>
    struct CToSqlValueRecord
    {
    };

#define VIREO_CTOSQL_VALUE_RECORD(S, T)                                                          \
    template <>                                                                                  \
    struct CToSqlValueRecord<S>                                                                  \
    {                                                                                            \
        typedef T Type;                                                                          \
    }

    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_BIT, vireo_uint8);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_STINYINT, vireo_int8);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_UTINYINT, vireo_uint8);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_SSMALLINT, vireo_int16);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_USMALLINT, vireo_uint16);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_SINTEGER, vireo_int32);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_UINTEGER, vireo_uint32);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_SBIGINT, vireo_int64);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_UBIGINT, vireo_uint64);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_REAL, float);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_FLOAT, double);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_DOUBLE, double);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_NUMERIC, ZUZExactNumericType);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_DECIMAL, ZUZExactNumericType);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_TYPE_DATE, ZUZDate);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_TYPE_TIME, ZUZTime);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_TYPE_TIMESTAMP, ZUZTimestamp);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_DAY, ZUZSingleFieldInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_HOUR, ZUZSingleFieldInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_MINUTE, ZUZSingleFieldInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_MONTH, ZUZSingleFieldInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_YEAR, ZUZSingleFieldInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ZUZDayHourInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZDayMinuteInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZHourSecondInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZMinuteSecondInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_SECOND, ZUZSecondInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval);
    VIREO_CTOSQL_VALUE_RECORD(ZUZ_SQL_GUID, ZUZGuid);

#undef VIREO_CTOSQL_VALUE_RECORD

    // The target size of a fixed-size SQL type: its value record's size.
    template <ZUZType S>
    constexpr vireo_uint32 CToSqlFixedTargetSize =
        static_cast<vireo_uint32>(sizeof(typename CToSqlValueRecord<S>::Type));

    // Bytes of one code unit of text in an encoding, for the sizes of wide
    // targets and sources.
    constexpr vireo_uint32 CToSqlCodeUnitWidth(EncodingType in_encoding)
    {
        return static_cast<vireo_uint32>(SqlToCCodeUnitWidth(in_encoding));
    }

    // The usable length of an application buffer: its fixed capacity when
    // one is set, else the octet length it was bound with, read as at most
    // 2147483647 so that a huge buffer never turns negative.
    inline vireo_int32 GetCToSqlUsableLength(const SqlCTypeMetadata& in_metadata)
    {
        if (in_metadata.HasFixedCapacity())
        {
            return in_metadata.GetFixedCapacity();
        }
        const vireo_uint32 octetLength = in_metadata.GetOctetLength();
        return (octetLength > static_cast<vireo_uint32>(INT32_MAX))
                   ? INT32_MAX
                   : static_cast<vireo_int32>(octetLength);
    }

    // A length capped by a limit, where a limit of 0 means none.
    constexpr vireo_uint32 CapCToSqlLength(vireo_uint64 in_length, vireo_uint64 in_limit)
    {
        return static_cast<vireo_uint32>(((0 != in_limit) && (in_limit < in_length)) ? in_limit
                                                                                     : in_length);
    }
}
}

#endif

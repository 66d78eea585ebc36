#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLTOCFUNCTOR_H

#include <sqltypes.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

// The calling contract of every SQL-to-C functor.
//
// A functor converts one non-NULL SQL value into one application buffer:
//
//   void operator()(const void* in_source, SQLLEN in_sourceLength,
//                   void* in_target, SQLLEN& io_targetLength,
//                   IConversionListener& in_listener);
//
// - in_source: the value's bytes, never null (callers handle SQL NULL).
// - in_sourceLength: the value's length in bytes; a length read as a signed
//   32-bit number and widened, so the length codes below keep their values.
// - in_target: the buffer at its offset, or null for a call that asks only
//   for the length. Nothing is ever written through a null target.
// - io_targetLength: the capacity on entry, worked out by the caller for
//   every call (never a capacity copied when the converter was built, which
//   goes stale when only the application's buffer length changes); on return
//   the length the application is to see.
// - in_listener: receives the shared results by const reference; a functor
//   neither allocates nor frees a result. Nothing is posted on success.
//
// Lengths and capacities are pointer-wide (SQLLEN) on every path. Data
// problems are posted, never thrown; the functors of the interval-to-text
// pairs take the converter's pad flag as a sixth argument.
//
// Settings that builders copy into a functor once, by name and type (a
// family adds its own):
//   SQLLEN       m_targetLength           capacity at build time
//   EncodingType m_targetEncoding         encoding of a wide target
//   EncodingType m_sourceEncoding         encoding of a wide source
//   vireo_int32  m_leadingPrecision       interval leading precision
//   vireo_int32  m_sourceLeadingPrecision the source's, when both are intervals
//   vireo_int16  m_targetPrecision        the C description's precision
//   vireo_int16  m_targetScale            the C description's scale
//   vireo_int16  m_sourcePrecision        the SQL description's precision
//   bool         m_keepLeadingZero, m_truncateZero, m_keepZeroFraction
namespace Vireo
{
namespace Support
{
    // One functor type per supported (SQL type, C type) pair; each family
    // specialises the pairs it serves.
    template <ZUZType S, ZUZType C>
    class SqlToCFunctor;

    // The interval-to-text pairs, whose functors take the pad flag.
    constexpr bool IsPaddedSqlToCPair(ZUZType in_sqlType, ZUZType in_cType)
    {
        return (ZUZ_SQL_INTERVAL_DAY <= in_sqlType) && (in_sqlType <= ZUZ_SQL_INTERVAL_YEAR_TO_MONTH) &&
               ((ZUZ_C_CHAR == in_cType) || (ZUZ_C_WCHAR == in_cType));
    }

    // Base of the functors of the derived shape: one virtual operation,
    // Convert. It has no virtual destructor, since a functor lives by value
    // inside its converter. The call operator reaches the functor's own
    // Convert by a qualified call, so a caller that knows the functor type
    // (both converters do) pays no virtual dispatch.
    template <typename F, ZUZType S, ZUZType C, bool Padded = IsPaddedSqlToCPair(S, C)>
    class SqlToCFunctorHelper
    {
    public:
        virtual void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                             SQLLEN& io_targetLength, IConversionListener& in_listener) = 0;

        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener)
        {
            static_cast<F&>(*this).F::Convert(in_source, in_sourceLength, in_target,
                                              io_targetLength, in_listener);
        }

    protected:
        SqlToCFunctorHelper() = default;
        SqlToCFunctorHelper(const SqlToCFunctorHelper&) = default;
        SqlToCFunctorHelper& operator=(const SqlToCFunctorHelper&) = default;
        ~SqlToCFunctorHelper() = default;
    };

    template <typename F, ZUZType S, ZUZType C>
    class SqlToCFunctorHelper<F, S, C, true>
    {
    public:
        virtual void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                             SQLLEN& io_targetLength, IConversionListener& in_listener,
                             bool in_isPaddingIntervalLeadingField) = 0;

        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener,
                        bool in_isPaddingIntervalLeadingField)
        {
            static_cast<F&>(*this).F::Convert(in_source, in_sourceLength, in_target,
                                              io_targetLength, in_listener,
                                              in_isPaddingIntervalLeadingField);
        }

    protected:
        SqlToCFunctorHelper() = default;
        SqlToCFunctorHelper(const SqlToCFunctorHelper&) = default;
        SqlToCFunctorHelper& operator=(const SqlToCFunctorHelper&) = default;
        ~SqlToCFunctorHelper() = default;
    };

namespace Impl
{
    // Whether a functor takes the interval pad flag as a sixth argument.
    template <typename F>
    struct IsPaddedSqlToCFunctor
        : std::is_invocable<F&, const void*, SQLLEN, void*, SQLLEN&, IConversionListener&, bool>
    {
    };

    // Where a converter keeps the pad flag: only the converters of the
    // interval-to-text pairs have one.
    template <bool Padded>
    struct SqlToCPadFlag
    {
    };

    template <>
    struct SqlToCPadFlag<true>
    {
        bool m_isPaddingIntervalLeadingField = false;
    };
}

    // The length codes: the six lowest 32-bit values, which count as zero
    // bytes wherever a length or a capacity is read as a size. They keep
    // these values on both widths.
    constexpr SQLLEN SQL_TO_C_NULL_LENGTH = INT32_MIN;
    // A total that 32 bits cannot express; the bulk path shows it as
    // SQL_NO_TOTAL.
    constexpr SQLLEN SQL_TO_C_NO_TOTAL_LENGTH = INT32_MIN + 5;

    constexpr bool IsSqlToCLengthCode(SQLLEN in_length)
    {
        return (SQL_TO_C_NULL_LENGTH <= in_length) && (in_length <= SQL_TO_C_NO_TOTAL_LENGTH);
    }

    // A capacity read as a magnitude: a negative one counts as its absolute
    // value, a length code as 0. The most negative 64-bit value, which has no
    // absolute value, saturates.
    constexpr SQLLEN SqlToCCapacityMagnitude(SQLLEN in_capacity)
    {
        return (0 <= in_capacity)                                     ? in_capacity
               : IsSqlToCLengthCode(in_capacity)                      ? 0
               : (std::numeric_limits<SQLLEN>::min() == in_capacity) ? std::numeric_limits<SQLLEN>::max()
                                                                      : -in_capacity;
    }

    // The length of a SQL value as a functor receives it: read as a signed
    // 32-bit number, then widened.
    constexpr SQLLEN SqlToCSourceLength(vireo_uint32 in_length)
    {
        return static_cast<SQLLEN>(static_cast<vireo_int32>(in_length));
    }

    // A metadata size as a capacity: sizes beyond the SQLLEN range saturate
    // rather than wrap into a length code.
    constexpr SQLLEN SqlToCCapacityFromSize(vireo_uint32 in_size)
    {
        return (static_cast<vireo_uint64>(in_size) >
                static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max()))
                   ? std::numeric_limits<SQLLEN>::max()
                   : static_cast<SQLLEN>(in_size);
    }

    // The capacity of an application buffer: the fixed capacity of its C type
    // when one is set, else the buffer length the application declared.
    inline SQLLEN GetSqlToCCapacity(const SqlCTypeMetadata& in_metadata)
    {
        return in_metadata.HasFixedCapacity()
                   ? static_cast<SQLLEN>(in_metadata.GetFixedCapacity())
                   : SqlToCCapacityFromSize(in_metadata.GetOctetLength());
    }

    // Bytes of one code unit of a wide target: the unit into which each ASCII
    // character of converted text is widened.
    constexpr vireo_int32 SqlToCCodeUnitWidth(EncodingType in_encoding)
    {
        return ((ENC_UTF16_LE == in_encoding) || (ENC_UTF16_BE == in_encoding))   ? 2
               : ((ENC_UTF32_LE == in_encoding) || (ENC_UTF32_BE == in_encoding)) ? 4
                                                                                    : 1;
    }

    // Widens ASCII text and its terminator into a wide target of the given
    // capacity in bytes (0 or more), through the platform's wide-string
    // converter. When they do not fit, the capacity's bytes are zeroed and
    // false is returned.
    bool WidenSqlToCText(const char* in_text, vireo_int32 in_length, void* out_target,
                         SQLLEN in_capacity, EncodingType in_encoding);
}
}

#endif

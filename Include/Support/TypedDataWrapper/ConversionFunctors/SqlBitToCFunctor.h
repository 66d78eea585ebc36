#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLBITTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLBITTOCFUNCTOR_H

#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/VireoTypes.h"

// SQL BIT into C text, binary, NUMERIC, the C integers, the floating types
// and the single-field intervals. Text targets show any non-zero byte as
// "1"; every other target receives the byte's value as it is. BIT into C BIT
// and into the intervals of several fields are shared bodies.
namespace Vireo
{
namespace Support
{
    // A C number holding the byte's value.
    template <typename T>
    struct SqlBitCValueForm
    {
        static constexpr SQLLEN NEEDED = sizeof(T);
        static constexpr SQLLEN LENGTH = sizeof(T);
        static void Write(vireo_uint8 in_bit, void* out_target)
        {
            const T value = static_cast<T>(in_bit);
            std::memcpy(out_target, &value, sizeof(value));
        }
    };

    // What each fixed-size C type needs and receives: the capacity it needs,
    // the length reported, and how the byte is written. The C integers by
    // default.
    template <ZUZType C>
    struct SqlBitCForm : SqlBitCValueForm<typename CIntegerValue<C>::Type>
    {
    };

    // A digit and its terminator.
    template <>
    struct SqlBitCForm<ZUZ_C_CHAR>
    {
        static constexpr SQLLEN NEEDED = 2;
        static constexpr SQLLEN LENGTH = 1;
        static void Write(vireo_uint8 in_bit, void* out_target)
        {
            static_cast<char*>(out_target)[0] = (0 == in_bit) ? '0' : '1';
            static_cast<char*>(out_target)[1] = '\0';
        }
    };

    template <>
    struct SqlBitCForm<ZUZ_C_BINARY>
    {
        static constexpr SQLLEN NEEDED = 1;
        static constexpr SQLLEN LENGTH = 1;
        static void Write(vireo_uint8 in_bit, void* out_target)
        {
            *static_cast<vireo_uint8*>(out_target) = in_bit;
        }
    };

    // Precision 1, scale 0, positive.
    template <>
    struct SqlBitCForm<ZUZ_C_NUMERIC>
    {
        static constexpr SQLLEN NEEDED = sizeof(SQL_NUMERIC_STRUCT);
        static constexpr SQLLEN LENGTH = sizeof(SQL_NUMERIC_STRUCT);
        static void Write(vireo_uint8 in_bit, void* out_target)
        {
            SQL_NUMERIC_STRUCT numeric;
            std::memset(&numeric, 0, sizeof(numeric));
            numeric.precision = 1;
            numeric.scale = 0;
            numeric.sign = 1;
            numeric.val[0] = in_bit;
            std::memcpy(out_target, &numeric, sizeof(numeric));
        }
    };

    template <>
    struct SqlBitCForm<ZUZ_C_FLOAT> : SqlBitCValueForm<float>
    {
    };

    template <>
    struct SqlBitCForm<ZUZ_C_DOUBLE> : SqlBitCValueForm<double>
    {
    };

    // The fixed-size targets check the capacity copied from the buffer's
    // description, compared as a signed number, whether or not there is a
    // target: too small posts "NumericValOutOfRange" and writes nothing. The
    // length is the C type's in both cases.
    template <typename F, ZUZType C>
    class SqlBitToCFixedFunctor : public SqlToCFunctorHelper<F, ZUZ_SQL_BIT, C>
    {
    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            io_targetLength = SqlBitCForm<C>::LENGTH;
            if (m_targetLength < SqlBitCForm<C>::NEEDED)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            if (nullptr != in_target)
            {
                SqlBitCForm<C>::Write(*static_cast<const vireo_uint8*>(in_source), in_target);
            }
        }

        SQLLEN m_targetLength = 0;
    };

    // A digit as one code unit of the driver manager's encoding and a
    // terminator unit. The capacity, m_targetLength read as a magnitude, must
    // hold both; otherwise its bytes are zeroed and the value is out of
    // range.
    class SqlBitToCWCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        SQLLEN m_targetLength = 0;
        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    // The byte in the interval's one field, sign 0, every other field 0 (the
    // structure is written also when refused). More digits than
    // m_leadingPrecision overflow the field.
    template <SQLINTERVAL IntervalType>
    class SqlBitToCIntervalFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            const vireo_uint8 bit = *static_cast<const vireo_uint8*>(in_source);
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT));
            SQL_INTERVAL_STRUCT interval = ClearedSqlToCInterval(IntervalType, false);
            const bool isOverflow =
                NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(bit) >
                m_leadingPrecision;
            if (!isOverflow)
            {
                SetSqlToCIntervalField(interval, IntervalType, bit);
            }
            if (nullptr != in_target)
            {
                std::memcpy(in_target, &interval, sizeof(interval));
            }
            if (isOverflow)
            {
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
            }
        }

        vireo_int32 m_leadingPrecision = 2;
        // Copied by the builder; a bit has no fraction.
        vireo_int16 m_targetPrecision = 6;
    };

#define VIREO_SQL_BIT_TO_C_FIXED(C)                                                               \
    template <>                                                                                  \
    class SqlToCFunctor<ZUZ_SQL_BIT, C>                                                          \
        : public SqlBitToCFixedFunctor<SqlToCFunctor<ZUZ_SQL_BIT, C>, C>                         \
    {                                                                                            \
    };
#define VIREO_SQL_BIT_TO_C_INTEGER(UNUSED, C) VIREO_SQL_BIT_TO_C_FIXED(C)
#define VIREO_SQL_BIT_TO_C_INTERVAL(C, I)                                                         \
    template <>                                                                                  \
    class SqlToCFunctor<ZUZ_SQL_BIT, C> : public SqlBitToCIntervalFunctor<I>                     \
    {                                                                                            \
    };

    VIREO_SQL_BIT_TO_C_FIXED(ZUZ_C_CHAR)
    VIREO_SQL_BIT_TO_C_FIXED(ZUZ_C_BINARY)
    VIREO_SQL_BIT_TO_C_FIXED(ZUZ_C_NUMERIC)
    VIREO_C_INTEGER_TYPES(VIREO_SQL_BIT_TO_C_INTEGER, )
    VIREO_SQL_BIT_TO_C_FIXED(ZUZ_C_FLOAT)
    VIREO_SQL_BIT_TO_C_FIXED(ZUZ_C_DOUBLE)

    template <>
    class SqlToCFunctor<ZUZ_SQL_BIT, ZUZ_C_WCHAR> : public SqlBitToCWCharFunctor
    {
    };

    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_YEAR, SQL_IS_YEAR)
    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_MONTH, SQL_IS_MONTH)
    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_DAY, SQL_IS_DAY)
    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_HOUR, SQL_IS_HOUR)
    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_MINUTE, SQL_IS_MINUTE)
    VIREO_SQL_BIT_TO_C_INTERVAL(ZUZ_C_INTERVAL_SECOND, SQL_IS_SECOND)

#undef VIREO_SQL_BIT_TO_C_INTERVAL
#undef VIREO_SQL_BIT_TO_C_INTEGER
#undef VIREO_SQL_BIT_TO_C_FIXED
}
}

#endif

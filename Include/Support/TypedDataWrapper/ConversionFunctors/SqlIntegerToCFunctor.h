#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTEGERTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTEGERTOCFUNCTOR_H

#include <sqltypes.h>

#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/NumericTypesConversion.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerValue.h"
#include "Support/TypedDataWrapper/ConversionFunctors/PrimitiveTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

// The SQL integer types into C text, BIT, NUMERIC, the floating types and the
// C integers: one generic body per target family, and one thin functor type
// per pair over it.
namespace Vireo
{
namespace Support
{
    // The value type of each SQL integer type.
    template <ZUZType S>
    struct SqlIntegerValue;
    template <> struct SqlIntegerValue<ZUZ_SQL_STINYINT> { typedef vireo_int8 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_UTINYINT> { typedef vireo_uint8 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_SSMALLINT> { typedef vireo_int16 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_USMALLINT> { typedef vireo_uint16 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_SINTEGER> { typedef vireo_int32 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_UINTEGER> { typedef vireo_uint32 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_SBIGINT> { typedef vireo_int64 Type; };
    template <> struct SqlIntegerValue<ZUZ_SQL_UBIGINT> { typedef vireo_uint64 Type; };

    template <ZUZType S>
    inline typename SqlIntegerValue<S>::Type ReadSqlInteger(const void* in_source)
    {
        typename SqlIntegerValue<S>::Type value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    // Room for the longest integer text, -9223372036854775808 or
    // 18446744073709551615, and its terminator.
    constexpr vireo_int32 SQL_INTEGER_TEXT_SIZE = 21;

    // Writes the decimal text of a value and its terminator at the end of the
    // scratch and returns where the text starts. A negative value yields its
    // digits without being negated, so the most negative value needs no
    // special case.
    template <typename T>
    inline char* FormatSqlInteger(T in_value, char (&out_text)[SQL_INTEGER_TEXT_SIZE])
    {
        char* start = out_text + SQL_INTEGER_TEXT_SIZE - 1;
        *start = '\0';
        if constexpr (std::is_signed<T>::value)
        {
            if (in_value < 0)
            {
                do
                {
                    *--start = static_cast<char>('0' - (in_value % 10));
                    in_value = static_cast<T>(in_value / 10);
                } while (0 != in_value);
                *--start = '-';
                return start;
            }
        }
        do
        {
            *--start = static_cast<char>('0' + (in_value % 10));
            in_value = static_cast<T>(in_value / 10);
        } while (0 != in_value);
        return start;
    }

    // Whether a text is the one FormatSqlInteger writes for a value of T:
    // "0", or an optional "-" (for a signed T) and digits from a non-zero
    // one, few enough that every such text is in T's range.
    template <typename T>
    inline bool IsPlainSqlIntegerText(const char* in_text, vireo_uint32 in_length)
    {
        const vireo_uint32 sign = (std::is_signed<T>::value && (0 < in_length) && ('-' == in_text[0])) ? 1 : 0;
        const vireo_uint32 digits = in_length - sign;
        if ((0 == digits) || (digits > static_cast<vireo_uint32>(std::numeric_limits<T>::digits10)) ||
            (('0' == in_text[sign]) && ((1 < digits) || (1 == sign))))
        {
            return false;
        }
        for (vireo_uint32 i = sign; i < in_length; ++i)
        {
            if (!NumberConverter::IsDigit(in_text[i]))
            {
                return false;
            }
        }
        return true;
    }

    // An integer into C CHAR. The text and its terminator are composed in a
    // scratch and copied only when both fit, so a refused value leaves the
    // buffer as it was and reports the capacity.
    template <ZUZType S>
    class SqlIntegerToCCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            char text[SQL_INTEGER_TEXT_SIZE];
            const char* start = FormatSqlInteger(ReadSqlInteger<S>(in_source), text);
            Write(start, static_cast<SQLLEN>(text + SQL_INTEGER_TEXT_SIZE - 1 - start), in_target, io_targetLength,
                  in_listener);
        }

        // A value's plain text (IsPlainSqlIntegerText) is written as it is.
        bool FromText(const char* in_text, vireo_uint32 in_length, void* in_target, SQLLEN& io_targetLength,
                      IConversionListener& in_listener) const
        {
            if (!IsPlainSqlIntegerText<typename SqlIntegerValue<S>::Type>(in_text, in_length))
            {
                return false;
            }
            Write(in_text, static_cast<SQLLEN>(in_length), in_target, io_targetLength, in_listener);
            return true;
        }

        // Copied by the builder; the capacity of each call comes from the
        // call itself.
        SQLLEN m_targetLength = 0;

    private:
        static void Write(const char* in_text, SQLLEN in_length, void* in_target, SQLLEN& io_targetLength,
                          IConversionListener& in_listener)
        {
            const SQLLEN capacity = io_targetLength;
            if (nullptr == in_target)
            {
                io_targetLength = in_length;
                return;
            }
            if (capacity < in_length + 1)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                io_targetLength = capacity;
                return;
            }
            std::memcpy(in_target, in_text, static_cast<size_t>(in_length));
            static_cast<char*>(in_target)[in_length] = '\0';
            io_targetLength = in_length;
        }
    };

    // An integer into C WCHAR: the text widened into the target's encoding.
    // A text that does not fit leaves the capacity's first bytes zero and
    // still reports its whole length.
    template <ZUZType S>
    class SqlIntegerToCWCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            char text[SQL_INTEGER_TEXT_SIZE];
            const char* start = FormatSqlInteger(ReadSqlInteger<S>(in_source), text);
            Write(start, static_cast<vireo_int32>(text + SQL_INTEGER_TEXT_SIZE - 1 - start), in_target,
                  io_targetLength, in_listener);
        }

        // A value's plain text (IsPlainSqlIntegerText) is widened as it is.
        bool FromText(const char* in_text, vireo_uint32 in_length, void* in_target, SQLLEN& io_targetLength,
                      IConversionListener& in_listener) const
        {
            if (!IsPlainSqlIntegerText<typename SqlIntegerValue<S>::Type>(in_text, in_length))
            {
                return false;
            }
            Write(in_text, static_cast<vireo_int32>(in_length), in_target, io_targetLength, in_listener);
            return true;
        }

        // Copied by the builder; the capacity of each call comes from the
        // call itself.
        SQLLEN m_targetLength = 0;
        EncodingType m_targetEncoding = ENC_UTF16_LE;

    private:
        void Write(const char* in_text, vireo_int32 in_length, void* in_target, SQLLEN& io_targetLength,
                   IConversionListener& in_listener) const
        {
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            io_targetLength = static_cast<SQLLEN>(in_length) * SqlToCCodeUnitWidth(m_targetEncoding);
            if ((nullptr != in_target) &&
                !WidenSqlToCText(in_text, in_length, in_target, capacity, m_targetEncoding))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            }
        }
    };

    // An integer into C BIT: only 0 and 1 convert.
    template <ZUZType S>
    class SqlIntegerToCBitFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            VIREO_ASSERT(in_source);
            io_targetLength = 1;
            vireo_uint8 scratch = 0;
            vireo_uint8& bit = (nullptr != in_target) ? *static_cast<vireo_uint8*>(in_target) : scratch;
            PrimitiveTypesConversion::ConvertIntToBit(ReadSqlInteger<S>(in_source), bit, in_listener);
        }
    };

    // An integer into the numeric structure at the C description's precision
    // and scale. A length-only call converts into a scratch structure, so it
    // posts what a real one would.
    template <ZUZType S>
    class SqlIntegerToCNumericFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
            const ZUZExactNumericType value(ReadSqlInteger<S>(in_source));
            SQL_NUMERIC_STRUCT scratch;
            NumericTypesConversion::ConvertToExactNumeric(
                value, (nullptr != in_target) ? *static_cast<SQL_NUMERIC_STRUCT*>(in_target) : scratch,
                m_targetPrecision, m_targetScale, in_listener);
        }

        vireo_int16 m_targetPrecision = 0;
        vireo_int16 m_targetScale = 0;
    };

    // An integer into C FLOAT or DOUBLE, rounded to nearest with ties to even.
    // Unsigned values convert as unsigned, so the largest UBIGINT becomes
    // 2^64; the precision lost by large values is not reported.
    template <ZUZType S, typename Floating>
    class SqlIntegerToCFloatingFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& /* in_listener */) const
        {
            io_targetLength = static_cast<SQLLEN>(sizeof(Floating));
            if (nullptr != in_target)
            {
                const Floating value = static_cast<Floating>(ReadSqlInteger<S>(in_source));
                std::memcpy(in_target, &value, sizeof(Floating));
            }
        }
    };

    // An integer into a C integer, in the call-operator shape: the pairs whose
    // C type holds every source value (same-size copies and widenings), which
    // never post.
    template <ZUZType S, ZUZType C>
    class SqlIntegerToCIntegerCopy
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            PrimitiveTypesConversion::ConvertInteger<typename SqlIntegerValue<S>::Type,
                                                     typename CIntegerValue<C>::Type>(
                in_source, in_target, io_targetLength, in_listener);
        }
    };

    // The same body in the derived shape: the pairs with a range check.
    template <typename F, ZUZType S, ZUZType C>
    class SqlIntegerToCIntegerCheck : public SqlToCFunctorHelper<F, S, C>
    {
    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            PrimitiveTypesConversion::ConvertInteger<typename SqlIntegerValue<S>::Type,
                                                     typename CIntegerValue<C>::Type>(
                in_source, in_target, io_targetLength, in_listener);
        }
    };

    template <ZUZType S, ZUZType C>
    using SqlIntegerToCIntegerFunctor = typename std::conditional<
        PrimitiveTypesConversion::CanHoldAll<typename SqlIntegerValue<S>::Type,
                                             typename CIntegerValue<C>::Type>(),
        SqlIntegerToCIntegerCopy<S, C>,
        SqlIntegerToCIntegerCheck<SqlToCFunctor<S, C>, S, C>>::type;

    // An integer into a C interval of one field: the magnitude goes to that
    // field as it is (25 hours stay 25 hours), the sign to the sign flag.
    // The whole structure is composed aside and copied, so the buffer needs
    // no alignment and a length-only call posts what a real one would. A
    // refused value still carries its type and sign, with the field 0 -
    // except for SINTEGER, whose field is set before the nine-digit test.
    template <ZUZType S, ZUZType C>
    class SqlIntegerToCSingleIntervalFunctor
    {
        typedef typename SqlIntegerValue<S>::Type Value;
        typedef typename std::make_unsigned<Value>::type Magnitude;
        static constexpr SQLINTERVAL TYPE = CIntervalType(C);
        static_assert((SQL_IS_YEAR <= TYPE) && (TYPE <= SQL_IS_SECOND), "a single-field interval");
        static_assert(28 == sizeof(SQL_INTERVAL_STRUCT), "the ODBC interval structure");

    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            VIREO_ASSERT(in_source);
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT));
            SQL_INTERVAL_STRUCT interval;
            std::memset(&interval, 0, sizeof(interval));
            const Value value = ReadSqlInteger<S>(in_source);
            // Unsigned negation, so that the most negative value keeps its
            // magnitude.
            bool isNegative = false;
            if constexpr (std::is_signed<Value>::value)
            {
                isNegative = (value < 0);
            }
            const Magnitude magnitude =
                isNegative ? static_cast<Magnitude>(Magnitude(0) - static_cast<Magnitude>(value))
                           : static_cast<Magnitude>(value);
            interval.interval_type = TYPE;
            interval.interval_sign = isNegative ? SQL_TRUE : SQL_FALSE;
            bool isOverflow =
                (m_leadingPrecision < NumberConverter::Integer_Only_Impl<Value>::GetNumberOfDigits(value));
            if (!isOverflow)
            {
                if constexpr (ZUZ_SQL_SINTEGER == S)
                {
                    SetSqlToCIntervalField(interval, TYPE, static_cast<vireo_uint32>(magnitude));
                }
                isOverflow = (magnitude > MAX_C_INTERVAL_LEADING_FIELD);
                if (!isOverflow)
                {
                    SetSqlToCIntervalField(interval, TYPE, static_cast<vireo_uint32>(magnitude));
                }
            }
            if (nullptr != in_target)
            {
                std::memcpy(in_target, &interval, sizeof(interval));
            }
            if (isOverflow)
            {
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
                    isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
            }
        }

        // The C description's leading precision: the most digits the field
        // may take. 0 or less refuses every value.
        vireo_int32 m_leadingPrecision = 2;
    };

// The pair lists, for the functor types below and for whoever needs every
// pair of the family.
#define VIREO_SQL_INTEGER_TYPES(X, ARG)                                                           \
    X(ZUZ_SQL_STINYINT, ARG)                                                                     \
    X(ZUZ_SQL_UTINYINT, ARG)                                                                     \
    X(ZUZ_SQL_SSMALLINT, ARG)                                                                    \
    X(ZUZ_SQL_USMALLINT, ARG)                                                                    \
    X(ZUZ_SQL_SINTEGER, ARG)                                                                     \
    X(ZUZ_SQL_UINTEGER, ARG)                                                                     \
    X(ZUZ_SQL_SBIGINT, ARG)                                                                      \
    X(ZUZ_SQL_UBIGINT, ARG)

#define VIREO_C_INTEGER_TYPES(X, ARG)                                                             \
    X(ARG, ZUZ_C_STINYINT)                                                                       \
    X(ARG, ZUZ_C_UTINYINT)                                                                       \
    X(ARG, ZUZ_C_TINYINT)                                                                        \
    X(ARG, ZUZ_C_SBIGINT)                                                                        \
    X(ARG, ZUZ_C_UBIGINT)                                                                        \
    X(ARG, ZUZ_C_SSHORT)                                                                         \
    X(ARG, ZUZ_C_USHORT)                                                                         \
    X(ARG, ZUZ_C_SHORT)                                                                          \
    X(ARG, ZUZ_C_SLONG)                                                                          \
    X(ARG, ZUZ_C_ULONG)                                                                          \
    X(ARG, ZUZ_C_LONG)

#define VIREO_SQL_INTEGER_FUNCTOR(S, C, ...)                                                      \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                               \
    {                                                                                            \
    };

#define VIREO_SQL_INTEGER_TO_C_INTEGER_FUNCTOR(S, C)                                              \
    VIREO_SQL_INTEGER_FUNCTOR(S, C, SqlIntegerToCIntegerFunctor<S, C>)
#define VIREO_SQL_INTEGER_TO_C_INTEGER_ROW(S, UNUSED)                                             \
    VIREO_C_INTEGER_TYPES(VIREO_SQL_INTEGER_TO_C_INTEGER_FUNCTOR, S)

#define VIREO_SQL_INTEGER_TO_C_OTHER_FUNCTORS(S, UNUSED)                                          \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_CHAR, SqlIntegerToCCharFunctor<S>)                         \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_WCHAR, SqlIntegerToCWCharFunctor<S>)                       \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_BIT, SqlIntegerToCBitFunctor<S>)                           \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_NUMERIC, SqlIntegerToCNumericFunctor<S>)                   \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_FLOAT, SqlIntegerToCFloatingFunctor<S, float>)           \
    VIREO_SQL_INTEGER_FUNCTOR(S, ZUZ_C_DOUBLE, SqlIntegerToCFloatingFunctor<S, double>)

#define VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_FUNCTOR(S, C)                                      \
    VIREO_SQL_INTEGER_FUNCTOR(S, C, SqlIntegerToCSingleIntervalFunctor<S, C>)
#define VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_ROW(S, UNUSED)                                     \
    VIREO_C_SINGLE_FIELD_INTERVAL_TYPES(VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_FUNCTOR, S)

    VIREO_SQL_INTEGER_TYPES(VIREO_SQL_INTEGER_TO_C_INTEGER_ROW, )
    VIREO_SQL_INTEGER_TYPES(VIREO_SQL_INTEGER_TO_C_OTHER_FUNCTORS, )
    VIREO_SQL_INTEGER_TYPES(VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_ROW, )

#undef VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_ROW
#undef VIREO_SQL_INTEGER_TO_C_SINGLE_INTERVAL_FUNCTOR

#undef VIREO_SQL_INTEGER_TO_C_OTHER_FUNCTORS
#undef VIREO_SQL_INTEGER_TO_C_INTEGER_ROW
#undef VIREO_SQL_INTEGER_TO_C_INTEGER_FUNCTOR
#undef VIREO_SQL_INTEGER_FUNCTOR
}
}

#endif

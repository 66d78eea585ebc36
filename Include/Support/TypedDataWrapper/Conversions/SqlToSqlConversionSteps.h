#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_SQLTOSQLCONVERSIONSTEPS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_SQLTOSQLCONVERSIONSTEPS_H

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"

// The steps that every SQL-to-SQL converter takes after its own type
// assertions: the NULL hand-over, reading and writing fixed-size values, and
// the results the caller owns. A converter asserts first, in its own file, so
// that an assertion names the converter's source.
namespace Vireo
{
namespace Support
{
    // A NULL source makes the target NULL and leaves the rest of it, value
    // and converted length, as it was: true. Otherwise the target is marked
    // not NULL: false.
    inline bool TransferNullFlag(const SqlData& in_source, SqlData& io_target)
    {
        const bool isNull = in_source.IsNull();
        io_target.SetNull(isNull);
        return isNull;
    }

    // The converted length of a fixed-size target: the size of its value.
    template <typename T>
    inline void StoreFixedConvertedLength(SqlData& io_target)
    {
        io_target.SetConvertedLength(static_cast<vireo_uint32>(sizeof(T)));
    }

    // Plain values are copied bytewise: a float never passes through a
    // register that could change its bits, and no alignment is assumed.
    template <typename T>
    inline T ReadSqlValue(SqlData& in_data)
    {
        static_assert(std::is_arithmetic<T>::value, "plain values only");
        T value;
        std::memcpy(&value, in_data.GetBuffer(), sizeof(T));
        return value;
    }

    template <typename T>
    inline void WriteSqlValue(SqlData& io_data, T in_value)
    {
        static_assert(std::is_arithmetic<T>::value, "plain values only");
        std::memcpy(io_data.GetBuffer(), &in_value, sizeof(T));
    }

    // The value object a fixed-size holder keeps (an exact numeric, a date,
    // an interval).
    template <typename T>
    inline T& SqlValueObject(SqlData& in_data)
    {
        return *static_cast<T*>(in_data.GetBuffer());
    }

    // The fixed-width integer of a size and sign: what the exact numeric's
    // assignments take, whichever of long or long long a value type is.
    template <size_t SIZE, bool IS_SIGNED>
    struct FixedWidthIntegerOf;
    template <> struct FixedWidthIntegerOf<1, true> { typedef vireo_int8 Type; };
    template <> struct FixedWidthIntegerOf<2, true> { typedef vireo_int16 Type; };
    template <> struct FixedWidthIntegerOf<4, true> { typedef vireo_int32 Type; };
    template <> struct FixedWidthIntegerOf<8, true> { typedef vireo_int64 Type; };
    template <> struct FixedWidthIntegerOf<1, false> { typedef vireo_uint8 Type; };
    template <> struct FixedWidthIntegerOf<2, false> { typedef vireo_uint16 Type; };
    template <> struct FixedWidthIntegerOf<4, false> { typedef vireo_uint32 Type; };
    template <> struct FixedWidthIntegerOf<8, false> { typedef vireo_uint64 Type; };

    template <typename T>
    using FixedWidthInteger =
        typename FixedWidthIntegerOf<sizeof(T), std::is_signed<T>::value>::Type;

    // Results owned by the caller: never a shared result itself.
    inline ConversionResult* NewOutOfRange(TypeConversionOverflowSpecifier in_side)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(in_side).Relinquish();
    }

    // Above the target's range for a value of zero or more, below it for a
    // negative one.
    inline ConversionResult* NewOutOfRangeBySign(bool in_isNegative)
    {
        return NewOutOfRange(in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE);
    }

    inline ConversionResult* NewFractionalTruncation(
        TypeConversionFractionalTruncationSpecifier in_side)
    {
        return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(in_side).Relinquish();
    }

    // A value cut toward zero: the stored value lies below a value of zero or
    // more (1), above a negative one (0).
    inline ConversionResult* NewTruncationBySign(bool in_isNegative)
    {
        return NewFractionalTruncation(in_isNegative ? CONV_TRUNCATION_ROUNDED_UP
                                                     : CONV_TRUNCATION_ROUNDED_DOWN);
    }

    // An integer written into an integer target of type D when it lies in
    // D's range; otherwise out of range (1 below, 0 above) with the target
    // left as it was. Compared exactly whatever the two signednesses.
    template <typename D, typename V>
    inline ConversionResult* WriteIntegerInRange(V in_value, SqlData& io_target)
    {
        if (IsBelowIntegerRange<D>(in_value))
        {
            return NewOutOfRange(CONV_OVERFLOW_TOO_SMALL);
        }
        if (IsAboveIntegerRange<D>(in_value))
        {
            return NewOutOfRange(CONV_OVERFLOW_TOO_LARGE);
        }
        WriteSqlValue(io_target, static_cast<D>(in_value));
        return nullptr;
    }

    // Brings an exact value to a target scale. When its magnitude cannot be
    // held there, the out-of-range result (by the value's sign) is returned
    // and the value is no longer meaningful. Otherwise null is returned, and
    // out_truncation receives a fractional truncation (by the rescaled
    // value's sign: a value cut to zero counts as positive) when a non-zero
    // digit was dropped.
    inline ConversionResult* RescaleExactValue(ZUZExactNumericType& io_value,
                                               vireo_int16 in_scale,
                                               AutoPtr<ConversionResult>& out_truncation)
    {
        if (io_value.GetScale() == in_scale)
        {
            return nullptr;
        }
        const bool isNegative = !io_value.IsPositive();
        bool isOutOfRange = false;
        const bool isTruncated = io_value.SetScale(in_scale, isOutOfRange);
        if (isOutOfRange)
        {
            return NewOutOfRangeBySign(isNegative);
        }
        if (isTruncated)
        {
            out_truncation.Reset(NewTruncationBySign(!io_value.IsPositive()));
        }
        return nullptr;
    }

    // Everything after the assertions of an integer-to-integer converter
    // that may refuse a value: the target's width is stored as the converted
    // length before the range test, so it is set on a refusal too.
    template <typename S, typename D>
    inline ConversionResult* ConvertIntegerInRange(SqlData& in_source, SqlData& io_target)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        StoreFixedConvertedLength<D>(io_target);
        return WriteIntegerInRange<D>(ReadSqlValue<S>(in_source), io_target);
    }

    // ---- Text and application buffers ----

    // The NULL hand-over of a converter that also reads application
    // buffers: as for a SQL source.
    inline bool TransferNullFlag(const SqlCData& in_source, SqlData& io_target)
    {
        const bool isNull = in_source.IsNull();
        io_target.SetNull(isNull);
        return isNull;
    }

    inline ConversionResult* NewInvalidCharValue()
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST().Relinquish();
    }

    // Character data as single bytes, handed to in_read(text, length), whose
    // result is returned: narrow text (S char*) as it is stored, whatever
    // its encoding; wide text (S wchar_t*) of in_encoding brought to one
    // byte per character first, a character above U+00FF being an invalid
    // character value.
    template <typename S, typename Reader>
    ConversionResult* ReadText(const void* in_buffer, vireo_uint32 in_length,
                               EncodingType in_encoding, Reader in_read)
    {
        static_assert(std::is_same<S, char*>::value || std::is_same<S, wchar_t*>::value,
                      "narrow or wide text");
        if constexpr (std::is_same<S, char*>::value)
        {
            return in_read(static_cast<const char*>(in_buffer), in_length);
        }
        else
        {
            const UnicodeStringTypesConversion::NarrowedText text =
                ToAsciiString(in_buffer, in_length, in_encoding);
            if (!text.IsValid())
            {
                return NewInvalidCharValue();
            }
            return in_read(text.GetText(), text.GetLength());
        }
    }

    // The text of a character source, as ReadText hands it.
    template <typename S, typename Reader>
    ConversionResult* ReadSourceText(SqlData& in_source, Reader in_read)
    {
        return ReadText<S>(in_source.GetBuffer(), in_source.GetLength(),
                           in_source.GetMetadata()->GetEncoding(), in_read);
    }

    // Everything after the assertions of a converter that reads a character
    // source into a fixed-size target of value type T: the NULL hand-over,
    // T's size stored as the converted length before the text is read, then
    // the text handed to in_read as ReadSourceText hands it.
    template <typename S, typename T, typename Reader>
    ConversionResult* ReadSourceTextInto(SqlData& in_source, SqlData& io_target, Reader in_read)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        StoreFixedConvertedLength<T>(io_target);
        return ReadSourceText<S>(in_source, in_read);
    }
}
}

// Asserts that the text side of a converter (in_source or in_target) holds
// narrow character data for S char* and wide character data for S wchar_t*.
// A macro, so that a failure names the converter's Convert and file.
#define VIREO_ASSERT_TEXT_SIDE(S, side)                                                          \
    do                                                                                           \
    {                                                                                            \
        if constexpr (std::is_same<S, char*>::value)                                             \
        {                                                                                        \
            VIREO_ASSERT(side.GetMetadata()->IsCharacterType());                                 \
        }                                                                                        \
        else                                                                                     \
        {                                                                                        \
            VIREO_ASSERT(side.GetMetadata()->IsWideCharacterType());                             \
        }                                                                                        \
    } while (0)

#endif

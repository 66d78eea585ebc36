#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLNUMBERTARGETS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLNUMBERTARGETS_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/EncodingInfo.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/LargeInteger.h"
#include "Support/NumericTypesConversion.h"
#include "Support/ParameterTruncationListener.h"
#include "Support/Platform.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZType.h"

// What the parameter conversions of numbers, bits and text share about their
// SQL targets: which family a target belongs to, the value type of the
// integer targets, and the posting of a range error by sign.
namespace Vireo
{
namespace Support
{
    // The families of SQL targets that numeric parameters reach; members of
    // one family convert alike.
    enum CToSqlNumberTarget
    {
        CTOSQL_TARGET_TEXT,            // CHAR, VARCHAR, LONGVARCHAR
        CTOSQL_TARGET_WTEXT,           // WCHAR, WVARCHAR, WLONGVARCHAR
        CTOSQL_TARGET_BIT,
        CTOSQL_TARGET_NUMERIC,
        CTOSQL_TARGET_DECIMAL,
        CTOSQL_TARGET_INTEGER,         // the eight integer types
        CTOSQL_TARGET_APPROX,          // REAL, FLOAT, DOUBLE
        CTOSQL_TARGET_SINGLE_INTERVAL, // YEAR, MONTH, DAY, HOUR, MINUTE
        CTOSQL_TARGET_SECOND_INTERVAL,
        CTOSQL_TARGET_GUID,
        CTOSQL_TARGET_OTHER
    };

    constexpr CToSqlNumberTarget GetCToSqlNumberTarget(ZUZType in_sqlType)
    {
        return (ZUZ_SQL_CHAR <= in_sqlType && in_sqlType <= ZUZ_SQL_LONGVARCHAR)
                   ? CTOSQL_TARGET_TEXT
               : (ZUZ_SQL_WCHAR <= in_sqlType && in_sqlType <= ZUZ_SQL_WLONGVARCHAR)
                   ? CTOSQL_TARGET_WTEXT
               : (ZUZ_SQL_BIT == in_sqlType)     ? CTOSQL_TARGET_BIT
               : (ZUZ_SQL_NUMERIC == in_sqlType) ? CTOSQL_TARGET_NUMERIC
               : (ZUZ_SQL_DECIMAL == in_sqlType) ? CTOSQL_TARGET_DECIMAL
               : (ZUZ_SQL_STINYINT <= in_sqlType && in_sqlType <= ZUZ_SQL_UBIGINT)
                   ? CTOSQL_TARGET_INTEGER
               : (ZUZ_SQL_REAL <= in_sqlType && in_sqlType <= ZUZ_SQL_DOUBLE) ? CTOSQL_TARGET_APPROX
               : (ZUZ_SQL_INTERVAL_DAY == in_sqlType || ZUZ_SQL_INTERVAL_HOUR == in_sqlType ||
                  ZUZ_SQL_INTERVAL_MINUTE == in_sqlType || ZUZ_SQL_INTERVAL_MONTH == in_sqlType ||
                  ZUZ_SQL_INTERVAL_YEAR == in_sqlType)
                   ? CTOSQL_TARGET_SINGLE_INTERVAL
               : (ZUZ_SQL_INTERVAL_SECOND == in_sqlType) ? CTOSQL_TARGET_SECOND_INTERVAL
               : (ZUZ_SQL_GUID == in_sqlType)            ? CTOSQL_TARGET_GUID
                                                         : CTOSQL_TARGET_OTHER;
    }

    // The longest text an exact number is sent as, in characters.
    constexpr vireo_int32 CTOSQL_EXACT_TEXT_MAX = 137;

    // The largest leading field an interval value holds.
    constexpr vireo_uint32 CTOSQL_MAX_LEADING_FIELD = 999999999U;

    // Range errors name the side the value left by: 1 below the minimum,
    // 0 above the maximum.
    inline void PostOutOfRangeBySign(bool in_isNegative, IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
            in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
    }

    // The digits before the point of an exact value: none for a zero or a
    // value below 1.
    inline vireo_int32 GetExactWholeDigits(const ZUZExactNumericType& in_value)
    {
        if (in_value.IsZero())
        {
            return 0;
        }
        const vireo_int32 whole =
            static_cast<vireo_int32>(in_value.GetMagnitude().DigitCount()) + in_value.GetExponent();
        return (whole < 0) ? 0 : whole;
    }

    // An exact parameter value brought to a NUMERIC or DECIMAL column of
    // in_precision digits, in_scale of them after the point, as ODBC's
    // C-to-SQL rules have it: whole digits the column lacks room for are
    // "NumericValOutOfRange" (22003), fraction digits it would drop are
    // "StrRightTruncErr" (22001), and either way no value is sent. Nothing is
    // rounded; zeros dropped from the fraction lose nothing.
    inline void FitCToSqlExactValue(ZUZExactNumericType& io_value,
                                    vireo_int32 in_precision,
                                    vireo_int16 in_scale,
                                    IConversionListener& in_listener)
    {
        const bool isNegative = !io_value.IsPositive();
        const vireo_int32 wholeRoom = in_precision - in_scale;
        if ((in_scale > in_precision) || (GetExactWholeDigits(io_value) > wholeRoom))
        {
            PostOutOfRangeBySign(isNegative, in_listener);
            return;
        }
        if (io_value.GetScale() == in_scale)
        {
            return;
        }
        bool isOverflow = false;
        bool isDropped = false;
        try
        {
            isDropped = io_value.SetScale(in_scale, isOverflow);
        }
        catch (const SupportException&)
        {
            isOverflow = true;
        }
        if (isOverflow)
        {
            PostOutOfRangeBySign(isNegative, in_listener);
        }
        else if (isDropped)
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        }
    }

    // Target buffers are written bytewise: the caller's buffer is not
    // promised to be aligned for the value.
    template <typename T>
    inline void StoreCToSqlValue(void* out_target, T in_value)
    {
        std::memcpy(out_target, &in_value, sizeof(T));
    }

    // Whether an integer value lies below or above the range of T, compared
    // exactly whatever the two signednesses.
    template <typename T, typename V>
    constexpr bool IsBelowIntegerRange(V in_value)
    {
        if constexpr (!std::is_signed<V>::value)
        {
            return false;
        }
        else if constexpr (!std::is_signed<T>::value)
        {
            return in_value < 0;
        }
        else
        {
            return static_cast<vireo_int64>(in_value) <
                   static_cast<vireo_int64>(std::numeric_limits<T>::min());
        }
    }

    template <typename T, typename V>
    constexpr bool IsAboveIntegerRange(V in_value)
    {
        if constexpr (std::is_signed<V>::value)
        {
            if (in_value < 0)
            {
                return false;
            }
        }
        return static_cast<vireo_uint64>(in_value) >
               static_cast<vireo_uint64>(std::numeric_limits<T>::max());
    }

    // The room of a text target in bytes: the column's length in characters
    // capped at the longest text the source gives, times the code-unit width.
    // A column without a declared length (0) gets that longest text, so a
    // valid value is never refused for want of a size; a negative longest
    // text counts as none. Formed in 64 bits and at most INT32_MAX, since a
    // functor takes the room as a signed length.
    constexpr vireo_uint32 GetCToSqlTextRoom(vireo_uint64 in_columnSize,
                                             vireo_int64 in_longestText,
                                             vireo_uint32 in_codeUnitWidth)
    {
        constexpr vireo_uint64 MAX_ROOM = static_cast<vireo_uint64>(INT32_MAX);
        const vireo_uint64 longest =
            (in_longestText < 0) ? 0 : static_cast<vireo_uint64>(in_longestText);
        vireo_uint64 characters =
            ((0 != in_columnSize) && (in_columnSize < longest)) ? in_columnSize : longest;
        characters = (characters < MAX_ROOM) ? characters : MAX_ROOM;
        const vireo_uint64 bytes = characters * in_codeUnitWidth;
        return static_cast<vireo_uint32>((bytes < MAX_ROOM) ? bytes : MAX_ROOM);
    }

    // An exact number written into a character column: the capacity is the
    // column's length, capped by the longest text the source can give, and
    // counts bytes for wide columns.
    template <bool IS_WIDE>
    class CToSqlExactTextTarget
    {
    public:
        void SetCapacity(const SqlTypeMetadata& in_sqlMetadata, vireo_int64 in_maxCharacters)
        {
            m_encoding = in_sqlMetadata.GetEncoding();
            m_targetLength = static_cast<vireo_int32>(
                GetCToSqlTextRoom(in_sqlMetadata.GetLength(), in_maxCharacters,
                                  IS_WIDE ? CToSqlCodeUnitWidth(m_encoding) : 1));
        }

        vireo_uint32 GetTargetSize(vireo_int32 /* in_sourceLength */) const
        {
            return static_cast<vireo_uint32>(m_targetLength);
        }

        // The text of an exact number for a parameter: whole when it fits,
        // else refused. The shared routine would deliver a cut text with a
        // warning, so the whole text is measured first, and only a text that
        // does not fit meets the routine at the real capacity, where a cut
        // becomes "StrRightTruncErr" and missing integral room
        // "NumericValOutOfRange".
        void Write(const ZUZExactNumericType& in_value,
                   vireo_int32 in_sourceLength,
                   void* out_target,
                   vireo_int32& io_targetLength,
                   IConversionListener& in_listener,
                   bool in_keepLeadingZero,
                   bool in_truncateZero) const
        {
            ParameterTruncationListener listener(in_listener);
            const vireo_int32 width =
                IS_WIDE ? static_cast<vireo_int32>(CToSqlCodeUnitWidth(m_encoding)) : 1;
            const SQLLEN capacity = m_targetLength / width;
            // With no target the routine answers the whole text's length; the
            // value's own text size is never below its minimum, so nothing is
            // posted.
            SQLLEN whole = in_value.GetCharArraySize(in_keepLeadingZero);
            NumericTypesConversion::ConvertExactNumericToChar(
                &in_value, in_sourceLength, nullptr, whole, listener, in_keepLeadingZero,
                in_truncateZero, false);
            // A longer text that fits has integral digits, which the routine
            // never cuts short of the capacity.
            if ((whole <= capacity) && (whole <= CTOSQL_EXACT_TEXT_MAX))
            {
                char text[CTOSQL_EXACT_TEXT_MAX + 3];
                SQLLEN length = sizeof(text);
                NumericTypesConversion::ConvertExactNumericToChar(
                    &in_value, in_sourceLength, text, length, listener, in_keepLeadingZero,
                    in_truncateZero, false);
                if constexpr (IS_WIDE)
                {
                    Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                        text, static_cast<vireo_int32>(length), out_target, m_targetLength,
                        m_encoding, false);
                }
                else
                {
                    std::memcpy(out_target, text, static_cast<size_t>(length));
                }
                io_targetLength = static_cast<vireo_int32>(length * width);
                return;
            }
            SQLLEN length = m_targetLength;
            // What the target holds, the room when nothing fits.
            SQLLEN written = length;
            if constexpr (IS_WIDE)
            {
                NumericTypesConversion::ConvertExactNumericToWChar(
                    &in_value, in_sourceLength, out_target, length, m_encoding, listener,
                    in_keepLeadingZero, in_truncateZero, false, &written);
            }
            else
            {
                NumericTypesConversion::ConvertExactNumericToChar(
                    &in_value, in_sourceLength, static_cast<char*>(out_target), length,
                    listener, in_keepLeadingZero, in_truncateZero, false, &written);
            }
            io_targetLength = static_cast<vireo_int32>(written);
        }

        // Read only by wide columns.
        EncodingType m_encoding = ENC_UTF8;
        vireo_int32 m_targetLength = 0;
    };
}
}

#endif

/*
 * Turns the text of a fixed-size literal into a typed value and copies such a value into a data
 * request. The Parse overloads are chosen by the type of out_value, and the interval ones also
 * take the two precisions from the metadata. ETFixedLiteral holds the finished value in m_value,
 * so RetrieveData copies it without touching any text. The overloads and the instantiations at the
 * end cover the same types and have to be extended together.
 */
#include "SQLEngine/Executor/ETree/Value/ETFixedLiteral.h"

#include <cstring>

#include "Support/DataRequest.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace ETFixedLiteralText
{
namespace
{
    // The interval parsers take an unsigned leading precision; a negative
    // one is a metadata fault, refused rather than wrapped.
    vireo_uint32 CastLeadingPrecToUnsigned(vireo_int32 in_leadingPrecision)
    {
        // A leading precision of 2 passes as 2, while a plain cast would turn -1 into 4294967295,
        // a limit that limits nothing.
        return VIREO_NUMBER_CAST(vireo_uint32, in_leadingPrecision);
    }

    vireo_uint32 WidenFractionalPrecision(vireo_int16 in_fractionalPrecision)
    {
        // Widening from 16 to 32 bits keeps every non-negative precision as it is. The four
        // interval types that end in seconds use this.
        return static_cast<vireo_uint32>(in_fractionalPrecision);
    }
}

    // In this and the other overloads the conversion finishes before the assignment, so text that
    // makes it throw leaves out_value as it was.
    void Parse(const vireo_wstring& in_text, vireo_int8& out_value)
    {
        out_value = NumberConverter::ConvertWStringToInt8(in_text, true);
    }

    // Signed and unsigned types need converters of their own, because their ranges differ: 200
    // fits here but not in the signed overload above.
    void Parse(const vireo_wstring& in_text, vireo_uint8& out_value)
    {
        out_value = NumberConverter::ConvertWStringToUInt8(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int16& out_value)
    {
        out_value = NumberConverter::ConvertWStringToInt16(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_uint16& out_value)
    {
        out_value = NumberConverter::ConvertWStringToUInt16(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int32& out_value)
    {
        out_value = NumberConverter::ConvertWStringToInt32(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_uint32& out_value)
    {
        out_value = NumberConverter::ConvertWStringToUInt32(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int64& out_value)
    {
        out_value = NumberConverter::ConvertWStringToInt64(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, vireo_uint64& out_value)
    {
        out_value = NumberConverter::ConvertWStringToUInt64(in_text, true);
    }

    // Goes straight to single precision instead of narrowing the result of the double overload.
    void Parse(const vireo_wstring& in_text, float& out_value)
    {
        out_value = NumberConverter::ConvertWStringToSingle(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, double& out_value)
    {
        out_value = NumberConverter::ConvertWStringToDouble(in_text, true);
    }

    // From here on the types read their text in their own constructors; a temporary is built and
    // then assigned.
    void Parse(const vireo_wstring& in_text, ZUZDate& out_value)
    {
        out_value = ZUZDate(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, ZUZTime& out_value)
    {
        out_value = ZUZTime(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, ZUZTimestamp& out_value)
    {
        out_value = ZUZTimestamp(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, ZUZGuid& out_value)
    {
        out_value = ZUZGuid(in_text, true);
    }

    void Parse(const vireo_wstring& in_text, ZUZExactNumericType& out_value)
    {
        out_value = ZUZExactNumericType(in_text, true);
    }

    // The unnamed parameter is the fractional precision, which this type has no use for. It stays
    // in the signature so that all interval types can be parsed with the same four arguments.
    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16,
               ZUZSingleFieldInterval& out_value)
    {
        out_value = ZUZSingleFieldInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision), true);
    }

    // For a literal such as '12.345' the leading precision concerns the 12 and the fractional
    // precision the digits after the point, here 3.
    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision,
               ZUZSecondInterval& out_value)
    {
        out_value = ZUZSecondInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision),
                                      WidenFractionalPrecision(in_fractionalPrecision), true);
    }

    // Years are the leading field: in '12-03' the leading precision concerns the 12, not the
    // months.
    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16,
               ZUZYearMonthInterval& out_value)
    {
        out_value = ZUZYearMonthInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision), true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16,
               ZUZDayHourInterval& out_value)
    {
        out_value = ZUZDayHourInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision), true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16,
               ZUZDayMinuteInterval& out_value)
    {
        out_value = ZUZDayMinuteInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision), true);
    }

    // Both precisions matter here: '123 04:05:06.78' has a leading field of three digits, the
    // days, and a fraction of two. The fields between them have no precision of their own.
    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision,
               ZUZDaySecondInterval& out_value)
    {
        out_value = ZUZDaySecondInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision),
                                         WidenFractionalPrecision(in_fractionalPrecision), true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16,
               ZUZHourMinuteInterval& out_value)
    {
        out_value = ZUZHourMinuteInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision), true);
    }

    // Hours lead here, so the leading precision concerns them and not the minutes or seconds.
    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision,
               ZUZHourSecondInterval& out_value)
    {
        out_value = ZUZHourSecondInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision),
                                          WidenFractionalPrecision(in_fractionalPrecision), true);
    }

    void Parse(const vireo_wstring& in_text, vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision,
               ZUZMinuteSecondInterval& out_value)
    {
        out_value = ZUZMinuteSecondInterval(in_text, CastLeadingPrecToUnsigned(in_leadingPrecision),
                                            WidenFractionalPrecision(in_fractionalPrecision), true);
    }
}

    template <typename T>
    ETFixedLiteral<T>::~ETFixedLiteral()
    {
    }

    template <typename T>
    vireo_wstring ETFixedLiteral<T>::GetLogString() const
    {
        return vireo_wstring(L"ETFixedLiteral");
    }

    template <typename T>
    bool ETFixedLiteral<T>::RetrieveData(DataRequest& io_dataRequest)
    {
        // The holder must be set up for exactly this type, since the copy below writes
        // sizeof(vireo_type) bytes whatever the holder's size.
        VIREO_ASSERT(io_dataRequest.GetSqlData()->GetLength() == sizeof(vireo_type));
        void* const buffer = io_dataRequest.GetSqlData()->GetBuffer();
        if constexpr (std::is_trivially_copyable<vireo_type>::value)
        {
            // A byte copy is valid for these types and asks nothing of the buffer's alignment. The
            // other branch assigns, which needs a live object of the type in the buffer.
            std::memcpy(buffer, &m_value, sizeof(vireo_type));
        }
        else
        {
            // A fixed-size holder keeps its value inline, in its own type.
            *static_cast<vireo_type*>(buffer) = m_value;
        }
        // The value has been written whole in this one call; the request's offset and size limit
        // play no part.
        return false;
    }

    // The template members are defined in this source file, so every type in use needs a line
    // here; one left out compiles at its point of use but fails to link.
    template class ETFixedLiteral<vireo_int8>;
    template class ETFixedLiteral<vireo_uint8>;
    template class ETFixedLiteral<vireo_int16>;
    template class ETFixedLiteral<vireo_uint16>;
    template class ETFixedLiteral<vireo_int32>;
    template class ETFixedLiteral<vireo_uint32>;
    template class ETFixedLiteral<vireo_int64>;
    template class ETFixedLiteral<vireo_uint64>;
    template class ETFixedLiteral<float>;
    template class ETFixedLiteral<double>;
    template class ETFixedLiteral<ZUZDate>;
    template class ETFixedLiteral<ZUZTime>;
    template class ETFixedLiteral<ZUZTimestamp>;
    template class ETFixedLiteral<ZUZGuid>;
    template class ETFixedLiteral<ZUZExactNumericType>;
    template class ETFixedLiteral<ZUZSingleFieldInterval>;
    template class ETFixedLiteral<ZUZSecondInterval>;
    template class ETFixedLiteral<ZUZYearMonthInterval>;
    template class ETFixedLiteral<ZUZDayHourInterval>;
    template class ETFixedLiteral<ZUZDayMinuteInterval>;
    template class ETFixedLiteral<ZUZDaySecondInterval>;
    template class ETFixedLiteral<ZUZHourMinuteInterval>;
    template class ETFixedLiteral<ZUZHourSecondInterval>;
    template class ETFixedLiteral<ZUZMinuteSecondInterval>;
}
}

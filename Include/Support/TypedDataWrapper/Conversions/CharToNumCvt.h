#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTONUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTONUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // Single-byte text read as an integer of the target's type T. Blanks
    // around the number are dropped, any other white space is refused. The
    // special words are out of range ("INFINITY" 0, "-INFINITY" 1, "NaN" 2);
    // empty or unreadable text is an invalid character value. A number out
    // of T's range is out of range by its sign (0 at or above zero, 1
    // below), the getter's value being stored all the same; a fraction is
    // cut toward zero with a fractional truncation (1 for a value of zero
    // or more, 0 for a negative one). The target is written only where a
    // number was read.
    template <typename T>
    ConversionResult* ParseIntegerInto(const char* in_text, vireo_uint32 in_length,
                                       SqlData& io_target)
    {
        typedef FixedWidthInteger<T> Value;
        Value value = ReadSqlValue<Value>(io_target);
        SingleRowConversionListener listener;
        StringTypesConversion::StringToInteger<Value>(in_text, in_length, false, value, listener);
        WriteSqlValue(io_target, value);
        return listener.TakeResult();
    }

    // Narrow (S char*) or wide (S wchar_t*) text into the integer type T,
    // after the assertions.
    template <typename S, typename T>
    ConversionResult* ConvertTextToInteger(SqlData& in_source, SqlData& io_target)
    {
        return ReadSourceTextInto<S, T>(
            in_source, io_target, [&](const char* in_text, vireo_uint32 in_length) {
                return ParseIntegerInto<T>(in_text, in_length, io_target);
            });
    }
}

    // CHAR, VARCHAR or LONGVARCHAR text into the integer type T; see
    // Impl::ParseIntegerInto.
    template <typename T>
    class CharToNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType());
            return Impl::ConvertTextToInteger<char*, T>(in_source, in_target);
        }
    };
}
}

#endif

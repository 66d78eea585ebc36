#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The BIT reading of single-byte text into the target; the target is
    // written only where a bit was read.
    ConversionResult* StringToBit(const char* in_strValue, vireo_uint32 in_length,
                                  SqlData& io_target)
    {
        VIREO_ASSERT(in_strValue);
        vireo_uint8 bit = ReadSqlValue<vireo_uint8>(io_target);
        SingleRowConversionListener listener;
        StringTypesConversion::ConvertCharToBit(in_strValue, static_cast<vireo_int32>(in_length), false,
                                                bit, listener);
        WriteSqlValue(io_target, bit);
        ConversionResult* result = listener.TakeResult();
        // Text that truncates is a number strictly between 0 and 2: its
        // integer part, the bit, lies below it whichever bit it is (the
        // shared reading, which the C conversions use, names the bit instead).
        if ((nullptr != result) && (CONV_FRACTIONAL_TRUNCATION == result->GetConversionState()))
        {
            delete result;
            return NewFractionalTruncation(CONV_TRUNCATION_ROUNDED_DOWN);
        }
        return result;
    }

    // Narrow (S char*) or wide (S wchar_t*) text into BIT, after the
    // assertions.
    template <typename S>
    ConversionResult* ConvertTextToBit(SqlData& in_source, SqlData& io_target)
    {
        return ReadSourceTextInto<S, vireo_uint8>(
            in_source, io_target, [&](const char* in_text, vireo_uint32 in_length) {
                return StringToBit(in_text, in_length, io_target);
            });
    }
}

    template <>
    ConversionResult* CharToBitCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
        VIREO_ASSERT(ZUZ_SQL_BIT == in_target.GetMetadata()->GetZUZType());
        return ConvertTextToBit<char*>(in_source, in_target);
    }

    template <>
    ConversionResult* CharToBitCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
        VIREO_ASSERT(ZUZ_SQL_BIT == in_target.GetMetadata()->GetZUZType());
        return ConvertTextToBit<wchar_t*>(in_source, in_target);
    }
}
}

/*
 * Reads narrow or wide text as an exact numeric in two steps. The text is first parsed into a
 * local value, which is then fitted to the precision and scale of the target's metadata. The two
 * Convert specializations differ only in the character type they assert and pass on.
 */
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Narrow (S char*) or wide (S wchar_t*) text into the exact target,
    // after the assertions: every parser failure becomes the result it
    // stands for, never an exception.
    template <typename S>
    ConversionResult* ConvertTextToExact(SqlData& in_source, SqlData& io_target)
    {
        VIREO_ASSERT(io_target.GetBuffer());
        return ReadSourceTextInto<S, ZUZExactNumericType>(
            in_source, io_target, [&](const char* in_text, vireo_uint32 in_length) {
                // The target is written by the fitting step and not by the parser, so text that
                // does not parse leaves its number as it was.
                ZUZExactNumericType value;
                SingleRowConversionListener listener;
                if (!StringTypesConversion::DoConvertCharToSqlExactNumeric(in_text, in_length,
                                                                          value, listener))
                {
                    // The parser signals failure by returning false and leaves the reason in the
                    // listener.
                    return listener.TakeResult();
                }
                // The source precision is not read by the fitting.
                return QIXExactNumToQIXExactNumCvt::ConvertNumeric(
                    &value, 0, &SqlValueObject<ZUZExactNumericType>(io_target),
                    io_target.GetMetadata());
            });
    }
}

    template <>
    ConversionResult* CharToExactNumCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return ConvertTextToExact<char*>(in_source, in_target);
    }

    template <>
    ConversionResult* CharToExactNumCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        // The type asserted has to agree with the S passed on, since S decides how the source
        // bytes are read.
        VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return ConvertTextToExact<wchar_t*>(in_source, in_target);
    }
}
}

/*
 * Reads narrow or wide text as a date, with the parsed year, month and day going straight into the
 * target's ZUZDate.
 */
#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"

namespace Vireo
{
namespace Support
{
    template <typename S>
    ConversionResult* CharToDateCvt<S>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT_TEXT_SIDE(S, in_source);
        VIREO_ASSERT(ZUZ_SQL_TYPE_DATE == in_target.GetMetadata()->GetZUZType());
        // The parser gets references to the fields of this object, so the target needs a buffer
        // before the text is read.
        ZUZDate* date = static_cast<ZUZDate*>(in_target.GetBuffer());
        VIREO_ASSERT(date);
        return ReadSourceTextInto<S, ZUZDate>(
            in_source, in_target, [&](const char* in_text, vireo_uint32 in_length) {
                SingleRowConversionListener listener;
                StringTypesConversion::StringToDate(in_text, in_length, false, date->Year,
                                                    date->Month, date->Day, listener);
                // The parser reports through the listener; what it collected becomes the return
                // value of the conversion.
                return listener.TakeResult();
            });
    }

    template class CharToDateCvt<char*>;
    template class CharToDateCvt<wchar_t*>;
}
}

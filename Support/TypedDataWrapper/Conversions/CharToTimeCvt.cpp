#include "Support/TypedDataWrapper/Conversions/CharToTimeCvt.h"

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZTime.h"

namespace Vireo
{
namespace Support
{
    template <typename S>
    ConversionResult* CharToTimeCvt<S>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT_TEXT_SIDE(S, in_source);
        VIREO_ASSERT(ZUZ_SQL_TYPE_TIME == in_target.GetMetadata()->GetZUZType());
        ZUZTime* time = static_cast<ZUZTime*>(in_target.GetBuffer());
        VIREO_ASSERT(time);
        const vireo_int16 precision = in_target.GetMetadata()->GetPrecision();
        return ReadSourceTextInto<S, ZUZTime>(
            in_source, in_target, [&](const char* in_text, vireo_uint32 in_length) {
                SingleRowConversionListener listener;
                StringTypesConversion::StringToTime(in_text, in_length, false, precision,
                                                    time->Hour, time->Minute, time->Second,
                                                    time->Fraction, listener);
                return listener.TakeResult();
            });
    }

    template class CharToTimeCvt<char*>;
    template class CharToTimeCvt<wchar_t*>;
}
}

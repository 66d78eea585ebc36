#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"

#include <cstring>

#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/StringTypesConversion.h"
#include "Support/Vireo.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The timestamp escape and the trimmed length from which a text that
    // begins with "{" must be one.
    const char TIMESTAMP_ESCAPE_OPENING[] = "{ts '";
    const char TIMESTAMP_ESCAPE_CLOSING[] = "'}";
    const vireo_uint32 TIMESTAMP_ESCAPE_LENGTH = 26;

    // A text that begins with "{" (before any blank) and is long enough for
    // the escape, but is none.
    bool IsMalformedEscape(const char* in_text, vireo_uint32 in_length)
    {
        if ((0 == in_length) || ('{' != *in_text) ||
            !StringTypesConversion::TrimBlanks(in_text, in_length) ||
            (in_length < TIMESTAMP_ESCAPE_LENGTH))
        {
            return false;
        }
        const size_t opening = sizeof(TIMESTAMP_ESCAPE_OPENING) - 1;
        const size_t closing = sizeof(TIMESTAMP_ESCAPE_CLOSING) - 1;
        return (0 != std::memcmp(in_text, TIMESTAMP_ESCAPE_OPENING, opening)) ||
               (0 != std::memcmp(in_text + in_length - closing, TIMESTAMP_ESCAPE_CLOSING, closing));
    }
}

    template <typename S>
    ConversionResult* CharToTimestampCvt<S>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT_TEXT_SIDE(S, in_source);
        VIREO_ASSERT(ZUZ_SQL_TYPE_TIMESTAMP == in_target.GetMetadata()->GetZUZType());
        ZUZTimestamp* timestamp = static_cast<ZUZTimestamp*>(in_target.GetBuffer());
        VIREO_ASSERT(timestamp);
        const vireo_int16 precision = in_target.GetMetadata()->GetPrecision();
        return ReadSourceTextInto<S, ZUZTimestamp>(
            in_source, in_target, [&](const char* in_text, vireo_uint32 in_length) {
                if (IsMalformedEscape(in_text, in_length))
                {
                    return NewOutOfRange(CONV_OVERFLOW_INVALID);
                }
                SingleRowConversionListener listener;
                StringTypesConversion::StringToTimestamp(in_text, in_length, false, precision,
                                                         timestamp, listener);
                return listener.TakeResult();
            });
    }

    template class CharToTimestampCvt<char*>;
    template class CharToTimestampCvt<wchar_t*>;
}
}

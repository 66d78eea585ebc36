#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOWCHARCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // An integer into wide text, after the assertions: the decimal text, one
    // code unit of the target's encoding per character, without a
    // terminator. The converted length is the bytes written.
    template <DigitWriter WRITER>
    ConversionResult* ConvertIntegerToWChar(SqlData& in_source, SqlData& io_target)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        char text[INTEGER_TEXT_ROOM];
        vireo_uint32 length = 0;
        ConversionResult* result = WRITER(in_source, text, sizeof(text), length, true);
        if (nullptr != result)
        {
            return result;
        }
        if (!ToUnicodeString(text, length, io_target, false))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        return nullptr;
    }
}

    // A signed integer of type S (STINYINT, SSMALLINT, SINTEGER, SBIGINT)
    // into WCHAR, WVARCHAR or WLONGVARCHAR.
    template <typename S>
    class NumToWCharCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
            VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
            return Impl::ConvertIntegerToWChar<ConvertHelper<S>>(in_source, in_target);
        }
    };
}
}

#endif

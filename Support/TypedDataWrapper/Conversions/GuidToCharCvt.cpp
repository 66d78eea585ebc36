#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"

#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZGuid.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The GUID's text, without a terminator.
    void WriteGuidText(SqlData& in_source, char (&out_text)[ZUZGuid::TEXT_LENGTH + 1])
    {
        VIREO_ASSERT(in_source.GetBuffer());
        SqlValueObject<ZUZGuid>(in_source).ToCharArray(out_text, true);
    }
}

    template <>
    ConversionResult* GuidToCharCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_GUID);
        VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        char text[ZUZGuid::TEXT_LENGTH + 1];
        WriteGuidText(in_source, text);
        in_target.SetConvertedLength(ZUZGuid::TEXT_LENGTH);
        in_target.SetLength(ZUZGuid::TEXT_LENGTH);
        if (in_target.GetLength() < ZUZGuid::TEXT_LENGTH)
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        vireo_memcpy(in_target.GetBuffer(), in_target.GetLength(), text, ZUZGuid::TEXT_LENGTH);
        return nullptr;
    }

    template <>
    ConversionResult* GuidToCharCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_GUID);
        VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        char text[ZUZGuid::TEXT_LENGTH + 1];
        WriteGuidText(in_source, text);
        if (!ToUnicodeString(text, ZUZGuid::TEXT_LENGTH, in_target, false))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        return nullptr;
    }
}
}

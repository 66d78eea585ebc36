#include "Support/TypedDataWrapper/Conversions/BitCvt.h"

#include <sql.h>

#include <string>
#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The digit that stands for a BIT byte in text.
    char BitDigit(vireo_uint8 in_bit)
    {
        return (0 != in_bit) ? '1' : '0';
    }
}

    template <>
    ConversionResult* BitCvt<ZUZExactNumericType>::Convert(SqlData& in_source,
                                                           SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        StoreFixedConvertedLength<ZUZExactNumericType>(in_target);
        const ZUZExactNumericType value(ReadSqlValue<vireo_uint8>(in_source));
        return QIXExactNumToQIXExactNumCvt::ConvertNumeric(
            &value, 0, &SqlValueObject<ZUZExactNumericType>(in_target), in_target.GetMetadata());
    }

    template <>
    ConversionResult* BitCvt<char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
        VIREO_ASSERT(in_target.GetMetadata()->IsAnyCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const vireo_uint8 bit = ReadSqlValue<vireo_uint8>(in_source);
        in_target.SetConvertedLength(1);
        in_target.SetLength(1);
        if (0 == in_target.GetLength())
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        *static_cast<char*>(in_target.GetBuffer()) = BitDigit(bit);
        return nullptr;
    }

    template <>
    ConversionResult* BitCvt<wchar_t*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
        VIREO_ASSERT(in_target.GetMetadata()->IsAnyCharacterType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        const EncodingType encoding = in_target.GetMetadata()->GetEncoding();
        const vireo_uint8 bit = ReadSqlValue<vireo_uint8>(in_source);
        // The unit's width comes from the encoding, never from wchar_t.
        const vireo_int32 width = SqlToCCodeUnitWidth(encoding);
        in_target.SetConvertedLength(static_cast<vireo_uint32>(width));
        in_target.SetLength(static_cast<vireo_uint32>(width));
        if (in_target.GetLength() < static_cast<vireo_uint32>(width))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        const char digit = BitDigit(bit);
        Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
            &digit, 1, in_target.GetBuffer(), width, encoding, false);
        return nullptr;
    }

    template <>
    ConversionResult* BitCvt<unsigned char*>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->GetZUZType() == ZUZ_SQL_BIT);
        VIREO_ASSERT(in_target.GetMetadata()->IsBinaryType());
        if (TransferNullFlag(in_source, in_target))
        {
            return nullptr;
        }
        in_target.SetConvertedLength(1);
        in_target.SetLength(1);
        vireo_memcpy(in_target.GetBuffer(), in_target.GetLength(), in_source.GetBuffer(), 1);
        return nullptr;
    }

    template <>
    ConversionResult* BitCvt<tagSQL_NUMERIC_STRUCT>::Convert(SqlData& /* in_source */,
                                                             SqlData& /* in_target */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"Convert"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/Conversions/BitCvt"));
        params.push_back(vireo_wstring(std::to_string(__LINE__)));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }
}
}

#include "Support/TypedDataWrapper/Conversions/QIXExactNumToCharCvt.h"

#include <sqltypes.h>

#include "Support/NumericTypesConversion.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    ConversionResult* WriteExactText(SqlData& in_source, SqlData& io_target, bool in_isWide,
                                     bool in_keepLeadingZero, bool in_truncateZero)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        const ZUZExactNumericType& value = SqlValueObject<ZUZExactNumericType>(in_source);
        const EncodingType encoding = io_target.GetMetadata()->GetEncoding();
        // The digits, and room for a sign, a point and a leading zero.
        vireo_int64 io_targetLength =
            (value.GetPrecision() + 3) * (in_isWide ? SqlToCCodeUnitWidth(encoding) : 1);
        VIREO_ASSERT(vireo_signed_native(0) <= io_targetLength);
        io_target.SetLength(static_cast<vireo_uint32>(io_targetLength));
        // The room is what the target has now: never more than it holds.
        SQLLEN length = io_target.GetLength();
        // A refused value leaves the room as it was.
        SQLLEN written = length;
        SingleRowConversionListener listener;
        if (in_isWide)
        {
            NumericTypesConversion::ConvertExactNumericToWChar(
                &value, 0, io_target.GetBuffer(), length, encoding, listener, in_keepLeadingZero,
                in_truncateZero, false, &written);
        }
        else
        {
            NumericTypesConversion::ConvertExactNumericToChar(
                &value, 0, static_cast<char*>(io_target.GetBuffer()), length, listener,
                in_keepLeadingZero, in_truncateZero, false, &written);
        }
        // The value's length is what it holds: a cut text is shorter than
        // its whole length.
        io_targetLength = written;
        VIREO_ASSERT(io_targetLength > 0 && io_targetLength < VIREO_UINT32_MAX);
        io_target.SetLength(static_cast<vireo_uint32>(io_targetLength));
        io_target.SetConvertedLength(static_cast<vireo_uint32>(io_targetLength));
        return listener.TakeResult();
    }
}

    ConversionResult* QIXExactNumToCharCvt::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsExactNumericType());
        VIREO_ASSERT(in_target.GetMetadata()->IsCharacterType());
        return Impl::WriteExactText(in_source, in_target, false, m_keepLeadingZero,
                                    m_truncateZero);
    }
}
}

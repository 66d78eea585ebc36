/*
 * Writes an exact numeric as wide text through WriteExactText, which narrow text uses too; the
 * wide flag makes it count room in the encoding's code units.
 */
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToWCharCvt.h"

#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToCharCvt.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    ConversionResult* QIXExactNumToWCharCvt::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsExactNumericType());
        VIREO_ASSERT(in_target.GetMetadata()->IsWideCharacterType());
        return Impl::WriteExactText(in_source, in_target, true, m_keepLeadingZero, m_truncateZero);
    }
}
}

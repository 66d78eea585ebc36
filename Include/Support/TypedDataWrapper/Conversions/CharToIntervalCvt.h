#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_CHARTOINTERVALCVT_H

#include <type_traits>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The text of a non-NULL CHAR (in_isWide false) or WCHAR source read as
    // an interval of the target's type, after the converter's assertions.
    ConversionResult* ConvertIntervalText(SqlData& in_source, SqlData& io_target, bool in_isWide);
}

    // Interval text ("1 02:03:04.5", "-3-6", "5:30") from CHAR (C char*) or
    // WCHAR (C wchar_t*) data into an interval of the type TARGET. The text
    // holds the fields alone: blanks, one sign, digits and the separators of
    // the forms day, "d h:m:s.f", hours, "h:m:s.f", minutes, "m:s.f",
    // seconds, "s.f", and year-month, "y-m", each of which may stop after any
    // field or separator. A bare number counts in the target's own leading
    // unit; "a:b" is minutes and seconds into MINUTE TO SECOND and SECOND,
    // hours and minutes into the others. Text outside the forms, wide text
    // beyond U+00FF, or a value that is not valid is an invalid character
    // value; a leading field beyond nine digits or 999,999,999, or beyond
    // the target's leading precision, an interval field overflow by the
    // sign; a part the target cannot hold an interval field overflow (2);
    // fraction digits beyond the target's precision are cut with a
    // fractional truncation by the sign.
    template <typename C, ZUZType TARGET>
    class CharToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            constexpr bool IS_WIDE = std::is_same<C, wchar_t*>::value;
            if constexpr (IS_WIDE)
            {
                VIREO_ASSERT(in_source.GetMetadata()->IsWideCharacterType());
            }
            else
            {
                VIREO_ASSERT(in_source.GetMetadata()->IsCharacterType());
            }
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            return Impl::ConvertIntervalText(in_source, in_target, IS_WIDE);
        }
    };
}
}

#endif

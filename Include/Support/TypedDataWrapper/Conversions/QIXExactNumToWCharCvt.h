#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOWCHARCVT_H

#include "Support/TypedDataWrapper/Conversions/QIXExactNumToCharCvt.h"

namespace Vireo
{
namespace Support
{
    // A NUMERIC or DECIMAL value into WCHAR, WVARCHAR or WLONGVARCHAR: the
    // text of QIXExactNumToCharCvt, one code unit of the target's encoding
    // per character; the converted length is the text's bytes.
    class QIXExactNumToWCharCvt : public Impl::ExactTextSettings
    {
    public:
        QIXExactNumToWCharCvt(bool in_keepLeadingZero, bool in_truncateZero)
            : ExactTextSettings(in_keepLeadingZero, in_truncateZero)
        {
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };
}
}

#endif

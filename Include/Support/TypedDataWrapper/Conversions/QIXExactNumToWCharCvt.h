#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOWCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOWCHARCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
    // A NUMERIC or DECIMAL value into WCHAR, WVARCHAR or WLONGVARCHAR: the
    // text of QIXExactNumToCharCvt, one code unit of the target's encoding
    // per character; the converted length is the text's bytes.
    class QIXExactNumToWCharCvt : public ISqlToSqlConverter
    {
    public:
        QIXExactNumToWCharCvt(bool in_keepLeadingZero, bool in_truncateZero)
            : m_keepLeadingZero(in_keepLeadingZero), m_truncateZero(in_truncateZero)
        {
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;

    private:
        const bool m_keepLeadingZero;
        const bool m_truncateZero;
    };
}
}

#endif

#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOCHARCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_QIXEXACTNUMTOCHARCVT_H

#include "Support/ISqlToSqlConverter.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The text of the exact value of in_source in io_target, after the
    // assertions: narrow text, or wide text (in_isWide) of one code unit of
    // the target's encoding per character.
    ConversionResult* WriteExactText(SqlData& in_source, SqlData& io_target, bool in_isWide,
                                     bool in_keepLeadingZero, bool in_truncateZero);

    // The two settings an exact-number text converter is built with.
    class ExactTextSettings : public ISqlToSqlConverter
    {
    protected:
        ExactTextSettings(bool in_keepLeadingZero, bool in_truncateZero)
            : m_keepLeadingZero(in_keepLeadingZero), m_truncateZero(in_truncateZero)
        {
        }

        const bool m_keepLeadingZero;
        const bool m_truncateZero;
    };
}

    // A NUMERIC or DECIMAL value into CHAR, VARCHAR or LONGVARCHAR as its
    // plain decimal text at its own scale: "-" for a negative value,
    // trailing fraction zeros kept, a negative scale written as zeros, never
    // an exponent. The connection's two settings, fixed when the converter
    // is built, choose "0.05" or ".05" for a value below 1 and "0" or "0.00"
    // for a zero of scale 2. The target is sized for the precision plus sign,
    // point and leading zero, then cut to the text, whose byte count is the
    // converted length; there is no terminator.
    class QIXExactNumToCharCvt : public Impl::ExactTextSettings
    {
    public:
        QIXExactNumToCharCvt(bool in_keepLeadingZero, bool in_truncateZero)
            : ExactTextSettings(in_keepLeadingZero, in_truncateZero)
        {
        }

        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override;
    };
}
}

#endif

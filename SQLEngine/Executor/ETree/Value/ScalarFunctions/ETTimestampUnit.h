#ifndef VIREO_SQLENGINE_ETTIMESTAMPUNIT_H
#define VIREO_SQLENGINE_ETTIMESTAMPUNIT_H

#include "SQLEngine/SEStrings.h"
#include "Support/SqlData.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The interval units of TIMESTAMPADD and TIMESTAMPDIFF.
    enum ETTimestampUnit
    {
        ET_TSI_DAY,
        ET_TSI_HOUR,
        ET_TSI_MINUTE,
        ET_TSI_YEAR,
        ET_TSI_MONTH,
        ET_TSI_SECOND,
        ET_TSI_WEEK,
        ET_TSI_QUARTER,
        ET_TSI_FRAC_SECOND,
        ET_TSI_NONE
    };

    // The unit a character value names, compared without regard to case
    // by the same fold under every process locale as the semantic check
    // ('sql_tsi_minute' matches under a Turkish locale too), in the order
    // of the units above; ET_TSI_NONE when none matches.
    inline ETTimestampUnit ETDecodeTimestampUnit(Support::SqlData& in_text)
    {
        const Support::vireo_wstring unit(in_text);
        const Support::vireo_wstring* const names[] = {
            &SE_SCALAR_INTERVAL_DAY,    &SE_SCALAR_INTERVAL_HOUR,   &SE_SCALAR_INTERVAL_MINUTE,
            &SE_SCALAR_INTERVAL_YEAR,   &SE_SCALAR_INTERVAL_MONTH,  &SE_SCALAR_INTERVAL_SECOND,
            &SE_SCALAR_INTERVAL_WEEK,   &SE_SCALAR_INTERVAL_QUARTER, &SE_SCALAR_INTERVAL_FRACTION
        };
        for (int i = 0; i < ET_TSI_NONE; ++i)
        {
            if (unit.IsEqual(*names[i], Support::vireo_wstring::CASE_FOLD_DOTTED_I_AS_I))
            {
                return static_cast<ETTimestampUnit>(i);
            }
        }
        return ET_TSI_NONE;
    }
}
}

#endif

#ifndef VIREO_SQLENGINE_ETTIMESTAMPDIFFFN_H
#define VIREO_SQLENGINE_ETTIMESTAMPDIFFFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // TIMESTAMPDIFF(unit, t1, t2): the units from t1 to t2, negative when t2
    // is earlier, as a signed 64-bit integer. Arguments and the unit as for
    // ETTimestampAddFn (no match raises SE_ERR_INVALID_FIRST_ARG_FOR_TSDIFF).
    // SECOND, MINUTE and HOUR come from the whole-second difference, which
    // ignores the fractions; FRAC_SECOND adds the fractions' difference, and
    // beyond 64 bits raises SE_ERR_SCALAR_FN_RANGE_ERROR "TIMESTAMPDIFF"
    // before anything is written. DAY, WEEK, MONTH, QUARTER and YEAR count
    // completed units only, in both directions.
    class ETTimestampDiffFn : public ETTernaryFnT<unsigned char, Support::ZUZTimestamp, Support::ZUZTimestamp>
    {
    public:
        ETTimestampDiffFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                          Support::AutoPtr<ETValueList> in_arguments);

        ~ETTimestampDiffFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif

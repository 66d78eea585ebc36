#ifndef VIREO_SQLENGINE_ETPOWERFN_H
#define VIREO_SQLENGINE_ETPOWERFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // POWER(base, exponent): the DOUBLE base raised to the exponent, U being
    // the exponent's value type (int for an INTEGER exponent, double). Both
    // arguments are retrieved before either is tested for NULL; the domain
    // check refuses a zero base with a negative exponent and a negative base
    // with a fractional or NaN exponent; a result of +infinity raises
    // SE_ERR_SCALAR_FN_RANGE_ERROR ("POWER"), while -infinity, NaN and an
    // underflow to zero are delivered.
    template <typename U>
    class ETPowerFn : public ETBinaryFnT<double, U>
    {
    public:
        ETPowerFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETPowerFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif

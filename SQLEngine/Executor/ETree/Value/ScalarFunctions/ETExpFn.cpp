/*
 * Raises e to the power of a double argument; DeliverDoubleOf fetches the argument and delivers
 * what the lambda returns.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExpFn.h"

#include <cmath>

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETExpFn::ETExpFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<double>(in_argsMetadata, in_arguments)
    {
    }

    ETExpFn::~ETExpFn()
    {
    }

    vireo_wstring ETExpFn::GetLogString() const
    {
        return vireo_wstring(L"ETExpFn");
    }

    bool ETExpFn::RetrieveData(DataRequest& io_request)
    {
        return ETScalarUtils::DeliverDoubleOf(*m_argument, m_argData, m_typeData, io_request,
                                              [](double in_value)
                                              {
                                                  // An input of 0 gives 1. Above about 709.78 the
                                                  // result no longer fits a double and std::exp
                                                  // returns infinity, which is passed on as it is.
                                                  return std::exp(in_value);
                                              });
    }
}
}

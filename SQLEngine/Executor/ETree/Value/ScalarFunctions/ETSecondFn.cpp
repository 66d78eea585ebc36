/*
 * Delivers the seconds field of a timestamp. RetrieveData leaves the fetching and the delivery to
 * ETDatePart::Deliver and adds only the lambda that picks the field; the fraction of a second is a
 * separate field and is not part of the result.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSecondFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatePart.h"

using namespace Vireo::Support;
using namespace Vireo::SQLEngine;

namespace Vireo
{
namespace SQLEngine
{
    ETSecondFn::ETSecondFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<ZUZTimestamp>(in_argsMetadata, in_arguments)
    {
    }

    ETSecondFn::~ETSecondFn()
    {
    }

    vireo_wstring ETSecondFn::GetLogString() const
    {
        return vireo_wstring(L"ETSecondFn");
    }

    bool ETSecondFn::RetrieveData(DataRequest& io_request)
    {
        return ETDatePart::Deliver(*m_argument, m_argData, m_typeData, io_request,
                                   [](const ZUZTimestamp& in_ts) { return in_ts.Second; });
    }
}
}

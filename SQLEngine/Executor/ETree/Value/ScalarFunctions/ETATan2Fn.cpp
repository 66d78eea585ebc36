/*
 * Computes the arc tangent of two double arguments, using both signs to find the quadrant. A null
 * in either argument makes the result null.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATan2Fn.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETATan2Fn::ETATan2Fn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<double, double>(in_argsMetadata, in_arguments)
    {
    }

    ETATan2Fn::~ETATan2Fn()
    {
    }

    vireo_wstring ETATan2Fn::GetLogString() const
    {
        return vireo_wstring(L"ETATan2Fn");
    }

    bool ETATan2Fn::RetrieveData(DataRequest& io_request)
    {
        // Both arguments are fetched before the null test, so the second is read even when the
        // first is null.
        const bool firstIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool secondIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        if (firstIsNull || secondIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        AEScalarFnMetadataFactory::ValidateATan2Args(*m_firstTypeData, *m_secondTypeData);
        // The first argument is y and the second x: (1, -1) gives 3*pi/4, while swapped it would
        // give -pi/4.
        return ETScalarUtils::DeliverValue(io_request, std::atan2(*m_firstTypeData, *m_secondTypeData));
    }
}
}

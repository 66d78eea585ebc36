#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPowerFn.h"

#include <cmath>
#include <limits>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/SEStrings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    template <typename U>
    ETPowerFn<U>::ETPowerFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<double, U>(in_argsMetadata, in_arguments)
    {
    }

    template <typename U>
    ETPowerFn<U>::~ETPowerFn()
    {
    }

    template <typename U>
    vireo_wstring ETPowerFn<U>::GetLogString() const
    {
        return vireo_wstring(L"ETPowerFn");
    }

    template <typename U>
    bool ETPowerFn<U>::RetrieveData(DataRequest& io_request)
    {
        const bool baseIsNull = ETScalarUtils::RetrieveArgument(*this->m_firstArg, this->m_firstData);
        const bool exponentIsNull = ETScalarUtils::RetrieveArgument(*this->m_secondArg, this->m_secondData);
        if (baseIsNull || exponentIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        const double base = *this->m_firstTypeData;
        const U exponent = *this->m_secondTypeData;
        AEScalarFnMetadataFactory::ValidatePowerArgs<U>(base, exponent);
        const double result = std::pow(base, static_cast<double>(exponent));
        ETScalarUtils::DeliverValue(io_request, result);
        // Only an overflow upwards is refused; -infinity is what an odd
        // exponent of a negative base gives.
        if (std::numeric_limits<double>::infinity() == result)
        {
            ETScalarUtils::ThrowRangeError(SE_POWER_STR);
        }
        return false;
    }

    template class ETPowerFn<int>;
    template class ETPowerFn<double>;
}
}

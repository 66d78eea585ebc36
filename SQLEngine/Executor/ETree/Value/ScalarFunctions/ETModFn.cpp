#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETModFn.h"

#include <cmath>
#include <type_traits>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::AEScalarFnMetadataFactory;

    // The divisor's double image: -0.0 is zero, NaN is not.
    template <typename T>
    void CheckModDivisor(T in_divisor)
    {
        AEScalarFnMetadataFactory::ValidateModArgs(static_cast<double>(in_divisor));
    }

    void CheckModDivisor(const ZUZExactNumericType& in_divisor)
    {
        AEScalarFnMetadataFactory::ValidateModArgs(in_divisor);
    }

    // The smallest value by -1 traps on x86 (SIGFPE), and 64-bit % on i386
    // is a runtime routine undefined for it as well: -1 never divides.
    template <typename T>
    T ModOfInteger(T in_dividend, T in_divisor, std::true_type /* signed */)
    {
        return (static_cast<T>(-1) == in_divisor) ? static_cast<T>(0) : static_cast<T>(in_dividend % in_divisor);
    }

    template <typename T>
    T ModOfInteger(T in_dividend, T in_divisor, std::false_type /* signed */)
    {
        return static_cast<T>(in_dividend % in_divisor);
    }

    // Toward zero: the dividend's sign.
    template <typename T>
    T ModOf(T in_dividend, T in_divisor)
    {
        static_assert(std::is_integral<T>::value, "floats and exact numbers have their own");
        return ModOfInteger(in_dividend, in_divisor, std::is_signed<T>());
    }

    // Floored, each step in the type's own precision: the divisor's sign.
    template <typename F>
    F FlooredMod(F in_dividend, F in_divisor)
    {
        F quotient = in_dividend / in_divisor;
        quotient = std::floor(quotient);
        return in_dividend - in_divisor * quotient;
    }

    float ModOf(float in_dividend, float in_divisor)
    {
        return FlooredMod(in_dividend, in_divisor);
    }

    double ModOf(double in_dividend, double in_divisor)
    {
        return FlooredMod(in_dividend, in_divisor);
    }

    // At the larger scale, with the dividend's sign; not fitted to the
    // result's declared precision or scale.
    ZUZExactNumericType ModOf(const ZUZExactNumericType& in_dividend, const ZUZExactNumericType& in_divisor)
    {
        return in_dividend % in_divisor;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETModFn<T>::ETModFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<T, T>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETModFn<T>::~ETModFn()
    {
    }

    template <typename T>
    vireo_wstring ETModFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETModFn");
    }

    template <typename T>
    bool ETModFn<T>::RetrieveData(DataRequest& io_request)
    {
        const bool dividendIsNull = ETScalarUtils::RetrieveArgument(*this->m_firstArg, this->m_firstData);
        const bool divisorIsNull = ETScalarUtils::RetrieveArgument(*this->m_secondArg, this->m_secondData);
        if (dividendIsNull || divisorIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        CheckModDivisor(*this->m_secondTypeData);
        return ETScalarUtils::DeliverValue(io_request, ModOf(*this->m_firstTypeData, *this->m_secondTypeData));
    }

    ET_NUMERIC_FN_INSTANCES(ETModFn);
}
}

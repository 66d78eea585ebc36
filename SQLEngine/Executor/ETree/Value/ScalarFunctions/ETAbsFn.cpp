/*
 * Delivers the absolute value of one numeric argument in the argument's own type. RetrieveData
 * fetches the argument, answers null for null and otherwise lets overload resolution pick the
 * AbsOf that fits the type. Integers go on to one of two AbsOfInteger versions, chosen by
 * signedness.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAbsFn.h"

#include <limits>
#include <type_traits>

#include "SQLEngine/SEStrings.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETScalarUtils::ThrowRangeError;

    // The smallest value's magnitude does not fit its type: refused rather
    // than delivered negative.
    template <typename T>
    T AbsOfInteger(T in_value, std::true_type /* signed */)
    {
        // Tested before the negation, which would overflow: in 16 bits -32768 is refused, as the
        // maximum is 32767, while -32767 gives 32767.
        if (std::numeric_limits<T>::min() == in_value)
        {
            ThrowRangeError(Vireo::SQLEngine::SE_ABS_STR);
        }
        // Negating a type narrower than int yields an int, hence the cast back to T.
        return (in_value < 0) ? static_cast<T>(-in_value) : in_value;
    }

    template <typename T>
    T AbsOfInteger(T in_value, std::false_type /* signed */)
    {
        return in_value;
    }

    template <typename T>
    T AbsOf(T in_value)
    {
        // The tag picks the version at compile time, so the unsigned one holds no negation or
        // comparison with zero.
        return AbsOfInteger(in_value, std::is_signed<T>());
    }

    // -0.0 and NaN do not compare below zero and pass unchanged.
    float AbsOf(float in_value)
    {
        return (in_value < 0.0f) ? -in_value : in_value;
    }

    double AbsOf(double in_value)
    {
        return (in_value < 0.0) ? -in_value : in_value;
    }

    // The sign alone changes: same exponent, same digits.
    ZUZExactNumericType AbsOf(const ZUZExactNumericType& in_value)
    {
        return (in_value < 0) ? (in_value * -1) : in_value;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETAbsFn<T>::ETAbsFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<T>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETAbsFn<T>::~ETAbsFn()
    {
    }

    template <typename T>
    vireo_wstring ETAbsFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETAbsFn");
    }

    template <typename T>
    bool ETAbsFn<T>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*this->m_argument, this->m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // The typed value is read only after the null test above.
        return ETScalarUtils::DeliverValue(io_request, AbsOf(*this->m_typeData));
    }

    ET_NUMERIC_FN_INSTANCES(ETAbsFn);
}
}

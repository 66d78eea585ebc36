/*
 * Rounds one numeric argument up to a whole number, keeping its type. RetrieveData answers null
 * for null and otherwise calls the CeilingOf overload for the type: integers pass through, floats
 * use std::ceil, and exact numbers are adjusted and cut to scale 0.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCeilingFn.h"

#include <cmath>
#include <type_traits>

#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace
{
    // An integer is whole already.
    template <typename T>
    T CeilingOf(T in_value)
    {
        // Stops the build if a type without its own overload falls into this template, where its
        // fraction would be kept.
        static_assert(std::is_integral<T>::value, "floats and exact numbers have their own");
        return in_value;
    }

    float CeilingOf(float in_value)
    {
        return std::ceil(in_value);
    }

    double CeilingOf(double in_value)
    {
        return std::ceil(in_value);
    }

    // A scale other than 0 ends at scale 0 even without a fraction (5.00
    // gives 5); a value of scale 0 is copied whole.
    ZUZExactNumericType CeilingOf(const ZUZExactNumericType& in_value)
    {
        if (0 == in_value.GetScale())
        {
            return in_value;
        }
        // Truncation drops the digits and so moves toward zero. Positive fractions need one added
        // first: 2.30 becomes 3.30, then 3. For -2.30 the cut alone gives -2, already the ceiling.
        ZUZExactNumericType result = (in_value.HasFraction() && in_value.IsPositive()) ? (in_value + 1) : in_value;
        result.Truncate(0);
        return result;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETCeilingFn<T>::ETCeilingFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<T>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETCeilingFn<T>::~ETCeilingFn()
    {
    }

    template <typename T>
    vireo_wstring ETCeilingFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETCeilingFn");
    }

    template <typename T>
    bool ETCeilingFn<T>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*this->m_argument, this->m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        return ETScalarUtils::DeliverValue(io_request, CeilingOf(*this->m_typeData));
    }

    ET_NUMERIC_FN_INSTANCES(ETCeilingFn);
}
}

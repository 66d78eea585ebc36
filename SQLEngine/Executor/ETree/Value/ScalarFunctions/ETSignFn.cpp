/*
 * Delivers 1, 0 or -1 for the sign of a number, in the argument's own type. RetrieveData fetches
 * the argument, passes a null on and otherwise calls SignOf, where overload resolution prefers the
 * plain function for exact numerics and takes the template for the built-in types.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSignFn.h"

#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace
{
    // One rule for integers and floats: an unsigned value is never below
    // zero, -0.0 compares equal to zero and gives +0, NaN gives -1.
    template <typename T>
    T SignOf(T in_value)
    {
        if (in_value > 0)
        {
            return static_cast<T>(1);
        }
        // NaN fails both comparisons and so ends up in the last branch.
        return (in_value == 0) ? static_cast<T>(0) : static_cast<T>(-1);
    }

    // At scale 0, whatever the argument's scale.
    ZUZExactNumericType SignOf(const ZUZExactNumericType& in_value)
    {
        if (in_value > 0)
        {
            return ZUZExactNumericType(1);
        }
        // Built from a plain integer, so no digits of the argument are carried over: -12.50 gives
        // -1, not -1.00.
        return ZUZExactNumericType((in_value == 0) ? 0 : -1);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETSignFn<T>::ETSignFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<T>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETSignFn<T>::~ETSignFn()
    {
    }

    template <typename T>
    vireo_wstring ETSignFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETSignFn");
    }

    template <typename T>
    bool ETSignFn<T>::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*this->m_argument, this->m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        return ETScalarUtils::DeliverValue(io_request, SignOf(*this->m_typeData));
    }

    ET_NUMERIC_FN_INSTANCES(ETSignFn);
}
}

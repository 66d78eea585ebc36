#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRoundFn.h"

#include <algorithm>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDecimalPlaces.h"
#include "SQLEngine/SEStrings.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace
{
    // The lowest place count the digits can be rounded at; below it every
    // digit is dropped alike.
    const vireo_int32 ROUND_LOWEST_PLACES = -32768;

    template <typename T>
    void RoundInto(DataRequest& io_request, T in_value, vireo_int32 in_places)
    {
        Vireo::SQLEngine::ETScalarUtils::DeliverValue(
            io_request, Vireo::SQLEngine::ETDecimalPlaces::Of<Vireo::SQLEngine::ETDecimalPlaces::RoundHalfUp>(
                            in_value, in_places, Vireo::SQLEngine::SE_ROUND_STR, std::is_integral<T>()));
    }

    // Half away from zero on the digits, back at the declared scale, held
    // to the declared precision as an arithmetic result is (a DECIMAL's to
    // the exact type's digits); the caller's buffer holds the rounded value
    // also when it does not fit.
    void RoundInto(DataRequest& io_request, const ZUZExactNumericType& in_value, vireo_int32 in_places)
    {
        SqlData& data = *io_request.GetSqlData();
        ZUZExactNumericType& result = *static_cast<ZUZExactNumericType*>(data.GetBuffer());
        result = in_value;
        const SqlTypeMetadata& type = *data.GetMetadata();
        if (in_places >= type.GetScale())
        {
            return;
        }
        result.Round(static_cast<vireo_int16>(std::max(in_places, ROUND_LOWEST_PLACES)));
        // Rounding to a greater scale only appends zeros.
        Vireo::SQLEngine::ETOperatorUtils::CoerceExactNumericResult(result, type, &ZUZExactNumericType::Round);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETRoundFn<T>::ETRoundFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<T, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETRoundFn<T>::~ETRoundFn()
    {
    }

    template <typename T>
    vireo_wstring ETRoundFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETRoundFn");
    }

    template <typename T>
    bool ETRoundFn<T>::RetrieveData(DataRequest& io_request)
    {
        const bool valueIsNull = ETScalarUtils::RetrieveArgument(*this->m_firstArg, this->m_firstData);
        const bool placesIsNull = ETScalarUtils::RetrieveArgument(*this->m_secondArg, this->m_secondData);
        if (valueIsNull || placesIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        RoundInto(io_request, *this->m_firstTypeData, *this->m_secondTypeData);
        return false;
    }

    ET_NUMERIC_FN_INSTANCES(ETRoundFn);
}
}

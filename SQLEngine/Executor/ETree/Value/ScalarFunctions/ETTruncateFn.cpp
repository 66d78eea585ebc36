/*
 * Evaluates TRUNCATE by cutting a number toward zero at a given count of places. RetrieveData
 * fetches both arguments, answers null when either is null, and otherwise passes the value to one
 * of two TruncateInto overloads. Exact numerics are cut in place in the request's own buffer; the
 * other types go through ETDecimalPlaces.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTruncateFn.h"

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDecimalPlaces.h"
#include "SQLEngine/SEStrings.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const TRUNCATE_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETTruncateFn";

    // The place count as the digits take it; the cast's error names this
    // source and function.
    typedef vireo_number_cast_Impl<vireo_int16, vireo_int32, &Impl::ThrowErrorBehavior<vireo_int16, vireo_int32>>
        TruncatePlacesCast;

    template <typename T>
    void TruncateInto(DataRequest& io_request, T in_value, vireo_int32 in_places)
    {
        // The is_integral tag tells Of at compile time whether T is an integer type.
        Vireo::SQLEngine::ETScalarUtils::DeliverValue(
            io_request, Vireo::SQLEngine::ETDecimalPlaces::Of<Vireo::SQLEngine::ETDecimalPlaces::TowardZero>(
                            in_value, in_places, Vireo::SQLEngine::SE_TRUNCATE_STR, std::is_integral<T>()));
    }

    // Cut on the digits and left at scale in_places: a cut value never
    // needs more digits, so neither the scale nor the precision is restored.
    void TruncateInto(DataRequest& io_request, const ZUZExactNumericType& in_value, vireo_int32 in_places)
    {
        SqlData& data = *io_request.GetSqlData();
        ZUZExactNumericType& result = *static_cast<ZUZExactNumericType*>(data.GetBuffer());
        // Copied before the scale test, so the early return leaves the whole value in the request.
        // With a result scale of 2, 12.34 at 3 places stays as it is; at 1 place it becomes 12.3.
        result = in_value;
        if (in_places >= data.GetMetadata()->GetScale())
        {
            return;
        }
        // Negative counts come here too; one below -32768 does not fit 16 bits and makes the cast
        // throw.
        result.Truncate(TruncatePlacesCast::Check(in_places, "RetrieveData", TRUNCATE_FN_FILE, __LINE__));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    ETTruncateFn<T>::ETTruncateFn(Span<const SqlTypeMetadata* const> in_argsMetadata,
                                  AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<T, int>(in_argsMetadata, in_arguments)
    {
    }

    template <typename T>
    ETTruncateFn<T>::~ETTruncateFn()
    {
    }

    template <typename T>
    vireo_wstring ETTruncateFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETTruncateFn");
    }

    template <typename T>
    bool ETTruncateFn<T>::RetrieveData(DataRequest& io_request)
    {
        const bool valueIsNull = ETScalarUtils::RetrieveArgument(*this->m_firstArg, this->m_firstData);
        const bool placesIsNull = ETScalarUtils::RetrieveArgument(*this->m_secondArg, this->m_secondData);
        if (valueIsNull || placesIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // For ZUZExactNumericType both overloads match equally well, and the language then prefers
        // the one that is not a template.
        TruncateInto(io_request, *this->m_firstTypeData, *this->m_secondTypeData);
        return false;
    }

    ET_NUMERIC_FN_INSTANCES(ETTruncateFn);
}
}

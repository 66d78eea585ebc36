#ifndef VIREO_SQLENGINE_ETNEGATEFUNCTORT_H
#define VIREO_SQLENGINE_ETNEGATEFUNCTORT_H

#include <limits>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // Unary minus over the node's operand request, whose buffer is bound
    // once. Signed integers refuse their minimum; float and double flip the
    // sign bit; exact numerics invert the sign without coercion; intervals
    // invert their flag and never fail. Other value types specialise it.
    template <typename T>
    class ETNegateFunctorT
    {
    public:
        // A holder without a buffer fails an assertion.
        explicit ETNegateFunctorT(Support::DataRequest& in_operandData) :
            m_operandData(in_operandData),
            m_operandBuffer(static_cast<T*>(in_operandData.GetSqlData()->GetBuffer()))
        {
            VIREO_ASSERT(m_operandBuffer);
        }

        ETNegateFunctorT(const ETNegateFunctorT&) = delete;
        ETNegateFunctorT& operator=(const ETNegateFunctorT&) = delete;

        bool operator()(Support::DataRequest& io_result)
        {
            static_assert(!std::is_unsigned<T>::value, "no unsigned negation");
            if (m_operandData.GetSqlData()->IsNull())
            {
                io_result.GetSqlData()->SetNull(true);
                return false;
            }
            T* result = static_cast<T*>(io_result.GetSqlData()->GetBuffer());
            if constexpr (std::is_integral<T>::value)
            {
                if (std::numeric_limits<T>::min() == *m_operandBuffer)
                {
                    ETOperatorUtils::ThrowNegateMinSignedInteger();
                }
                *result = static_cast<T>(-*m_operandBuffer);
            }
            else if constexpr (std::is_floating_point<T>::value)
            {
                *result = -*m_operandBuffer;
            }
            else if constexpr (ETIsIntervalValue<T>::value)
            {
                // In place: the operand request is refilled on the next row.
                ETStoreIntervalResult(m_operandBuffer->operator-(), io_result);
            }
            else
            {
                T value(*m_operandBuffer);
                value.operator-();
                *result = value;
            }
            return false;
        }

    private:
        Support::DataRequest& m_operandData;
        T* m_operandBuffer;
    };
}
}

#endif

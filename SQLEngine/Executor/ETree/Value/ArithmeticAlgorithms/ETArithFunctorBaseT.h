#ifndef VIREO_SQLENGINE_ETARITHFUNCTORBASET_H
#define VIREO_SQLENGINE_ETARITHFUNCTORBASET_H

#include <limits>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "SQLEngine/SEDefs.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the binary operator functors: bound once to the node's two
    // operand requests and typed pointers into their holders, which live as
    // long as the node (so the functor, like the node, is never copied).
    // Result, left and right value types in this order.
    template <typename TResult, typename TLeft, typename TRight>
    class ETArithFunctorBaseT
    {
    public:
        // A holder without a buffer fails an assertion.
        ETArithFunctorBaseT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            m_leftData(in_leftData),
            m_rightData(in_rightData),
            m_leftBuffer(static_cast<TLeft*>(in_leftData.GetSqlData()->GetBuffer())),
            m_rightBuffer(static_cast<TRight*>(in_rightData.GetSqlData()->GetBuffer()))
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        ETArithFunctorBaseT(const ETArithFunctorBaseT&) = delete;
        ETArithFunctorBaseT& operator=(const ETArithFunctorBaseT&) = delete;

    protected:
        // The NULL rule of every row: true, with the result's NULL flag set,
        // when either operand is NULL (left tested first).
        bool SetNullIfOperandNull(Support::DataRequest& io_result) const
        {
            if (m_leftData.GetSqlData()->IsNull() || m_rightData.GetSqlData()->IsNull())
            {
                io_result.GetSqlData()->SetNull(true);
                return true;
            }
            return false;
        }

        // The one body of +, -, * and / over a numeric type T (result, left
        // and right all T): integers raise on overflow and never wrap, float
        // and double results are range-tested after they are stored, exact
        // results are coerced to the result's scale and precision.
        template <SEArithmeticExprType OP>
        bool ComputeNumeric(Support::DataRequest& io_result)
        {
            static_assert(std::is_same<TResult, TLeft>::value && std::is_same<TLeft, TRight>::value,
                          "the numeric functors work over one type");
            if (SetNullIfOperandNull(io_result))
            {
                return false;
            }
            TResult* result = static_cast<TResult*>(io_result.GetSqlData()->GetBuffer());
            if constexpr (std::is_integral<TResult>::value)
            {
                ComputeInteger<OP>(*m_leftBuffer, *m_rightBuffer, *result);
            }
            else if constexpr (std::is_floating_point<TResult>::value)
            {
                ComputeApproximate<OP>(*m_leftBuffer, *m_rightBuffer, *result);
            }
            else
            {
                ComputeExact<OP>(*m_leftBuffer, *m_rightBuffer, *result, io_result);
            }
            return false;
        }

        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
        TLeft* m_leftBuffer;
        TRight* m_rightBuffer;

    private:
        template <SEArithmeticExprType OP, typename T>
        static void ComputeInteger(T in_left, T in_right, T& out_result)
        {
            // The builtins, as signed overflow is undefined and the optimiser
            // folds on it; the result is stored only when it fits.
            T value = 0;
            bool overflow = false;
            double exact = 0.0;
            if constexpr (SE_ARITH_ADDITION == OP)
            {
                overflow = __builtin_add_overflow(in_left, in_right, &value);
                exact = static_cast<double>(in_left) + static_cast<double>(in_right);
            }
            else if constexpr (SE_ARITH_SUBTRACTION == OP)
            {
                overflow = __builtin_sub_overflow(in_left, in_right, &value);
                exact = static_cast<double>(in_left) - static_cast<double>(in_right);
            }
            else if constexpr (SE_ARITH_MULTIPLICATION == OP)
            {
                overflow = __builtin_mul_overflow(in_left, in_right, &value);
                exact = static_cast<double>(in_left) * static_cast<double>(in_right);
            }
            else
            {
                static_assert(SE_ARITH_DIVISION == OP, "a binary operator");
                if (0 == in_right)
                {
                    ETOperatorUtils::ThrowDivisionByZero();
                }
                if constexpr (std::is_signed<T>::value)
                {
                    // Tested before dividing: INT_MIN / -1 traps.
                    if ((-1 == in_right) && (std::numeric_limits<T>::min() == in_left))
                    {
                        overflow = true;
                        exact = -static_cast<double>(in_left);
                    }
                }
                if (!overflow)
                {
                    value = static_cast<T>(in_left / in_right);
                }
            }
            if (overflow)
            {
                ETOperatorUtils::ThrowRangeOverflow(exact, static_cast<double>(in_left),
                                                    static_cast<double>(in_right), OP);
            }
            out_result = value;
        }

        template <SEArithmeticExprType OP, typename T>
        static void ComputeApproximate(T in_left, T in_right, T& out_result)
        {
            T value;
            if constexpr (SE_ARITH_ADDITION == OP)
            {
                value = in_left + in_right;
            }
            else if constexpr (SE_ARITH_SUBTRACTION == OP)
            {
                value = in_left - in_right;
            }
            else if constexpr (SE_ARITH_MULTIPLICATION == OP)
            {
                value = in_left * in_right;
            }
            else
            {
                static_assert(SE_ARITH_DIVISION == OP, "a binary operator");
                // Only 0.0 and -0.0 are zero; the range test judges the rest.
                if (static_cast<T>(0) == in_right)
                {
                    ETOperatorUtils::ThrowDivisionByZero();
                }
                value = in_left / in_right;
            }
            out_result = value;
            const double limit =
                std::is_same<T, float>::value ? ET_FLOAT_RESULT_LIMIT : ET_DOUBLE_RESULT_LIMIT;
            ETOperatorUtils::CheckTypeRange(static_cast<double>(value), static_cast<double>(in_left),
                                            static_cast<double>(in_right), limit, OP);
        }

        template <SEArithmeticExprType OP>
        static void ComputeExact(const Support::ZUZExactNumericType& in_left,
                                 const Support::ZUZExactNumericType& in_right,
                                 Support::ZUZExactNumericType& out_result, Support::DataRequest& io_result)
        {
            ETOperatorUtils::Coercion coercion = &Support::ZUZExactNumericType::Round;
            const Support::SqlTypeMetadata& metadata = *io_result.GetSqlData()->GetMetadata();
            try
            {
                if constexpr (SE_ARITH_ADDITION == OP)
                {
                    out_result = in_left + in_right;
                }
                else if constexpr (SE_ARITH_SUBTRACTION == OP)
                {
                    out_result = in_left - in_right;
                }
                else if constexpr (SE_ARITH_MULTIPLICATION == OP)
                {
                    out_result = in_left * in_right;
                }
                else
                {
                    static_assert(SE_ARITH_DIVISION == OP, "a binary operator");
                    if (in_right.IsZero())
                    {
                        ETOperatorUtils::ThrowDivisionByZero();
                    }
                    out_result = in_left / in_right;
                    coercion = &Support::ZUZExactNumericType::Truncate;
                }
            }
            catch (const Support::ErrorException& e)
            {
                ETOperatorUtils::RethrowExactNumericError(e, metadata);
            }
            ETOperatorUtils::CoerceExactNumericResult(out_result, metadata, coercion);
        }
    };
}
}

#endif

/*
 * Builds the node for an interval sum, difference or negation in two steps. MakeNode first
 * requires the operands to have the result's interval type and picks the C++ class that holds it;
 * the template then picks the functor for the operator and creates the node. A null result means
 * that no node fits, and a created node comes back as a plain pointer for the caller to own.
 */
#include "support/TestSqlDataEngine/TestETMaterializerIntervals.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalNodes.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZType.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        template <typename I>
        ETValueExpr* MakeIntervalSumNode(SEArithmeticExprType in_op, const SqlTypeMetadata& in_leftType,
                                         SharedPtr<ETValueExpr> in_left, const SqlTypeMetadata* in_rightType,
                                         SharedPtr<ETValueExpr> in_right)
        {
            constexpr bool seconds = ETIntervalFields<I>::HAS_FRACTION;
            // The choice is made at compile time, and std::conditional merely names both
            // candidates, so the functor that is not chosen is not instantiated for I.
            typedef typename std::conditional<seconds, ETAddIntervalSecondFunctorT<I, I, I>, ETAddFunctorT<I, I, I>>::type Add;
            typedef typename std::conditional<seconds, ETSubtractIntervalSecondFunctorT<I, I, I>,
                                              ETSubtractFunctorT<I, I, I>>::type Subtract;
            switch (in_op)
            {
                case SE_ARITH_NEGATION:
                    return new ETUnaryArithmeticExprT<ETNegateFunctorT<I>>(in_leftType, std::move(in_left));
                case SE_ARITH_ADDITION:
                    return new ETBinaryArithmeticExprT<Add>(in_op, in_leftType, std::move(in_left), *in_rightType,
                                                            std::move(in_right));
                case SE_ARITH_SUBTRACTION:
                    return new ETBinaryArithmeticExprT<Subtract>(in_op, in_leftType, std::move(in_left), *in_rightType,
                                                                 std::move(in_right));
                default:
                    return nullptr;
            }
        }
    }

    ETValueExpr* TestETMaterializerIntervals::MakeNode(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                                                       const SqlTypeMetadata& in_leftType, SharedPtr<ETValueExpr> in_left,
                                                       const SqlTypeMetadata* in_rightType,
                                                       SharedPtr<ETValueExpr> in_right)
    {
        // The operands must hold the result's class: the materializer's
        // conversion of interval operands is not the harness's.
        if (!in_result.IsIntervalType() || (in_leftType.GetZUZType() != in_result.GetZUZType()) ||
            ((nullptr != in_rightType) && (in_rightType->GetZUZType() != in_result.GetZUZType())))
        {
            // A DAY operand under a DAY TO HOUR result ends here, as the two type codes differ. A
            // null in_rightType is passed over, so a negation is judged by its left operand.
            return nullptr;
        }
        switch (in_result.GetZUZType())
        {
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return MakeIntervalSumNode<ZUZYearMonthInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return MakeIntervalSumNode<ZUZDayHourInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return MakeIntervalSumNode<ZUZDayMinuteInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return MakeIntervalSumNode<ZUZHourMinuteInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_YEAR:
            case ZUZ_SQL_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_MINUTE:
                // Five types share this class, so the class alone could not tell a YEAR from a
                // MONTH; the equality check above is what keeps those two from being added to each
                // other.
                return MakeIntervalSumNode<ZUZSingleFieldInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_SECOND:
                return MakeIntervalSumNode<ZUZSecondInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return MakeIntervalSumNode<ZUZMinuteSecondInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return MakeIntervalSumNode<ZUZHourSecondInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return MakeIntervalSumNode<ZUZDaySecondInterval>(in_op, in_leftType, in_left, in_rightType, in_right);
            default:
                return nullptr;
        }
    }
}
}

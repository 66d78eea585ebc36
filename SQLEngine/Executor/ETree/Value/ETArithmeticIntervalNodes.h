#ifndef VIREO_SQLENGINE_ETARITHMETICINTERVALNODES_H
#define VIREO_SQLENGINE_ETARITHMETICINTERVALNODES_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETAddIntervalSecondFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETDivideIntervalFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETDivideIntervalSecondFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalSumFunctors.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETMultiplyIntervalFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETMultiplyIntervalSecondFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETNegateFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETSubtractIntervalSecondFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExprT.h"
#include "Support/ZUZExactNumericType.h"

// The node instances of the interval operators, compiled once per family in
// units of their own: every user sees them as extern. The factor and divisor
// types are VIREO_ET_INTERVAL_FACTOR_TYPES.
#define VIREO_ET_INTERVAL_CLASSES_WITHOUT_SECONDS(X)                                             \
    X(::Vireo::Support::ZUZYearMonthInterval)                                                    \
    X(::Vireo::Support::ZUZDayHourInterval)                                                      \
    X(::Vireo::Support::ZUZDayMinuteInterval)                                                    \
    X(::Vireo::Support::ZUZHourMinuteInterval)                                                   \
    X(::Vireo::Support::ZUZSingleFieldInterval)

#define VIREO_ET_INTERVAL_CLASSES_WITH_SECONDS(X)                                                \
    X(::Vireo::Support::ZUZSecondInterval)                                                       \
    X(::Vireo::Support::ZUZMinuteSecondInterval)                                                 \
    X(::Vireo::Support::ZUZHourSecondInterval)                                                   \
    X(::Vireo::Support::ZUZDaySecondInterval)

#define VIREO_ET_INTERVAL_SUM_NODES(in_prefix, I)                                                \
    in_prefix class ETBinaryArithmeticExprT<ETAddFunctorT<I, I, I>>;                             \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<I, I, I>>;                        \
    in_prefix class ETUnaryArithmeticExprT<ETNegateFunctorT<I>>;

#define VIREO_ET_INTERVAL_SECOND_SUM_NODES(in_prefix, I)                                         \
    in_prefix class ETBinaryArithmeticExprT<ETAddIntervalSecondFunctorT<I, I, I>>;               \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractIntervalSecondFunctorT<I, I, I>>;          \
    in_prefix class ETUnaryArithmeticExprT<ETNegateFunctorT<I>>;

#define VIREO_ET_INTERVAL_PRODUCT_NODE(in_prefix, I, N)                                          \
    in_prefix class ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<I, I, N>>;

#define VIREO_ET_INTERVAL_SECOND_PRODUCT_NODE(in_prefix, I, N)                                   \
    in_prefix class ETBinaryArithmeticExprT<ETMultiplyIntervalSecondFunctorT<I, I, N>>;

#define VIREO_ET_INTERVAL_QUOTIENT_NODE(in_prefix, I, N)                                         \
    in_prefix class ETBinaryArithmeticExprT<ETDivideFunctorT<I, I, N>>;

#define VIREO_ET_INTERVAL_SECOND_QUOTIENT_NODE(in_prefix, I, N)                                  \
    in_prefix class ETBinaryArithmeticExprT<ETDivideIntervalSecondFunctorT<I, I, N>>;

#define VIREO_ET_EXTERN_INTERVAL_SUM_NODES(I) VIREO_ET_INTERVAL_SUM_NODES(extern template, I)
#define VIREO_ET_EXTERN_INTERVAL_SECOND_SUM_NODES(I) VIREO_ET_INTERVAL_SECOND_SUM_NODES(extern template, I)
#define VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODE(I, N) VIREO_ET_INTERVAL_PRODUCT_NODE(extern template, I, N)
#define VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODE(I, N) VIREO_ET_INTERVAL_SECOND_PRODUCT_NODE(extern template, I, N)
#define VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODES(I) VIREO_ET_INTERVAL_FACTOR_TYPES(VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODE, I)
#define VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODES(I)                                         \
    VIREO_ET_INTERVAL_FACTOR_TYPES(VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODE, I)
#define VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODE(I, N) VIREO_ET_INTERVAL_QUOTIENT_NODE(extern template, I, N)
#define VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODE(I, N)                                      \
    VIREO_ET_INTERVAL_SECOND_QUOTIENT_NODE(extern template, I, N)
#define VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODES(I)                                               \
    VIREO_ET_INTERVAL_FACTOR_TYPES(VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODE, I)
#define VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODES(I)                                        \
    VIREO_ET_INTERVAL_FACTOR_TYPES(VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODE, I)

namespace Vireo
{
namespace SQLEngine
{
    VIREO_ET_INTERVAL_CLASSES_WITHOUT_SECONDS(VIREO_ET_EXTERN_INTERVAL_SUM_NODES)
    VIREO_ET_INTERVAL_CLASSES_WITH_SECONDS(VIREO_ET_EXTERN_INTERVAL_SECOND_SUM_NODES)
    VIREO_ET_INTERVAL_CLASSES_WITHOUT_SECONDS(VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODES)
    VIREO_ET_INTERVAL_CLASSES_WITH_SECONDS(VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODES)
    VIREO_ET_INTERVAL_CLASSES_WITHOUT_SECONDS(VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODES)
    VIREO_ET_INTERVAL_CLASSES_WITH_SECONDS(VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODES)
}
}

#undef VIREO_ET_EXTERN_INTERVAL_SUM_NODES
#undef VIREO_ET_EXTERN_INTERVAL_SECOND_SUM_NODES
#undef VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODE
#undef VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODE
#undef VIREO_ET_EXTERN_INTERVAL_PRODUCT_NODES
#undef VIREO_ET_EXTERN_INTERVAL_SECOND_PRODUCT_NODES
#undef VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODE
#undef VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODE
#undef VIREO_ET_EXTERN_INTERVAL_QUOTIENT_NODES
#undef VIREO_ET_EXTERN_INTERVAL_SECOND_QUOTIENT_NODES

#endif

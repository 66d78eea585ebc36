#ifndef VIREO_SQLENGINE_ETARITHMETICNUMERICNODES_H
#define VIREO_SQLENGINE_ETARITHMETICNUMERICNODES_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETAddFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETDivideFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETMultiplyFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETNegateFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETSubtractFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ETAddCharFunctor.h"
#include "SQLEngine/Executor/ETree/Value/ETAddWCharFunctor.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntegerTypes.h"
#include "Support/ZUZExactNumericType.h"

// The node instances of the numeric and character operators, compiled once
// in their own unit: every user sees them as extern. The integer types are
// those the holders store, so that functors read them as what they are.
#define VIREO_ET_NUMERIC_VALUE_TYPES(X)                                                          \
    VIREO_ET_INTEGER_VALUE_TYPES(X)                                                              \
    X(float)                                                                                     \
    X(double)                                                                                    \
    X(::Vireo::Support::ZUZExactNumericType)

#define VIREO_ET_NEGATABLE_VALUE_TYPES(X)                                                        \
    X(vireo_int8)                                                                                \
    X(vireo_int16)                                                                               \
    X(vireo_int32)                                                                               \
    X(vireo_int64)                                                                               \
    X(float)                                                                                     \
    X(double)                                                                                    \
    X(::Vireo::Support::ZUZExactNumericType)

#define VIREO_ET_BINARY_NUMERIC_NODES(in_prefix, T)                                              \
    in_prefix class ETBinaryArithmeticExprT<ETAddFunctorT<T, T, T>>;                             \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<T, T, T>>;                        \
    in_prefix class ETBinaryArithmeticExprT<ETMultiplyFunctorT<T, T, T>>;                        \
    in_prefix class ETBinaryArithmeticExprT<ETDivideFunctorT<T, T, T>>;

#define VIREO_ET_EXTERN_BINARY_NUMERIC_NODES(T) VIREO_ET_BINARY_NUMERIC_NODES(extern template, T)
#define VIREO_ET_EXTERN_NEGATION_NODE(T) extern template class ETUnaryArithmeticExprT<ETNegateFunctorT<T>>;

namespace Vireo
{
namespace SQLEngine
{
    VIREO_ET_NUMERIC_VALUE_TYPES(VIREO_ET_EXTERN_BINARY_NUMERIC_NODES)
    VIREO_ET_NEGATABLE_VALUE_TYPES(VIREO_ET_EXTERN_NEGATION_NODE)
    extern template class ETBinaryArithmeticExprT<ETAddCharFunctor>;
    extern template class ETBinaryArithmeticExprT<ETAddWCharFunctor>;
}
}

#undef VIREO_ET_EXTERN_BINARY_NUMERIC_NODES
#undef VIREO_ET_EXTERN_NEGATION_NODE

#endif

#ifndef VIREO_SQLENGINE_ETCHARFUNCTORS_H
#define VIREO_SQLENGINE_ETCHARFUNCTORS_H

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQCharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGECharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTCharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLECharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTCharFunctorT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETNECharFunctorT.h"

// The twelve character functors, the six operators under both NULL
// policies: X(functor) for each, so that every node family over them
// declares and instantiates the same list.
#define VIREO_ET_CHAR_FUNCTORS(X)                                                                \
    X(ETEQCharFunctorT<false>)                                                                   \
    X(ETEQCharFunctorT<true>)                                                                    \
    X(ETNECharFunctorT<false>)                                                                   \
    X(ETNECharFunctorT<true>)                                                                    \
    X(ETLTCharFunctorT<false>)                                                                   \
    X(ETLTCharFunctorT<true>)                                                                    \
    X(ETLECharFunctorT<false>)                                                                   \
    X(ETLECharFunctorT<true>)                                                                    \
    X(ETGTCharFunctorT<false>)                                                                   \
    X(ETGTCharFunctorT<true>)                                                                    \
    X(ETGECharFunctorT<false>)                                                                   \
    X(ETGECharFunctorT<true>)

#endif

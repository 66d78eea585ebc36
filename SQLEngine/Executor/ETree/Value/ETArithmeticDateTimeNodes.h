/*
 * Lists the node classes of date and timestamp arithmetic and declares them extern, so that units
 * including this header do not compile them again. Each list macro takes a prefix: "extern
 * template" gives the declarations below, and plain "template" gives the definitions in the two
 * node units. A node added to a list thus gets both from one line.
 */
#ifndef VIREO_SQLENGINE_ETARITHMETICDATETIMENODES_H
#define VIREO_SQLENGINE_ETARITHMETICDATETIMENODES_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETDayCountFunctorsT.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntegerTypes.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETNegateFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperIntervalFunctors.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExprT.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExprT.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTimestamp.h"

// The node instances of date, time and timestamp arithmetic, compiled once
// in their own units (day counts, differences and negations in one, the
// interval family in the other): every user sees them as extern. A day
// count is read as the integer its holder stores, signed or unsigned.
#define VIREO_ET_DAY_COUNT_TYPES(X) VIREO_ET_INTEGER_VALUE_TYPES(X)

// Four nodes for each count type N. The date-time is the left operand in all of them, so a count
// written first has to be swapped by the factory.
#define VIREO_ET_DAY_COUNT_NODES(in_prefix, N)                                                   \
    in_prefix class ETBinaryArithmeticExprT<ETAddFunctorT<Support::ZUZDate, Support::ZUZDate, N>>; \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<Support::ZUZDate, Support::ZUZDate, N>>; \
    in_prefix class ETBinaryArithmeticExprT<ETAddFunctorT<Support::ZUZTimestamp, Support::ZUZTimestamp, N>>; \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<Support::ZUZTimestamp, Support::ZUZTimestamp, N>>;

// Any pairing of date and timestamp can be subtracted, giving a double. Negation is listed for
// these two types only.
#define VIREO_ET_DATE_DIFFERENCE_NODES(in_prefix)                                                \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<double, Support::ZUZDate, Support::ZUZDate>>; \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<double, Support::ZUZDate, Support::ZUZTimestamp>>; \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<double, Support::ZUZTimestamp, Support::ZUZDate>>; \
    in_prefix class ETBinaryArithmeticExprT<ETSubtractFunctorT<double, Support::ZUZTimestamp, Support::ZUZTimestamp>>; \
    in_prefix class ETUnaryArithmeticExprT<ETNegateFunctorT<Support::ZUZDate>>;                  \
    in_prefix class ETUnaryArithmeticExprT<ETNegateFunctorT<Support::ZUZTimestamp>>;

// The functor names are pasted together: type X and kind name Y give
// ETIntervalFunctorAddXAndIntervalY. in_kind is accepted to fit the family list and is not used.
#define VIREO_ET_INTERVAL_FAMILY_NODES(in_prefix, in_type, in_kindName, in_kind)                 \
    in_prefix class ETBinaryArithmeticExprT<ETIntervalFunctorAdd##in_type##AndInterval##in_kindName>; \
    in_prefix class ETBinaryArithmeticExprT<ETIntervalFunctorSubtract##in_type##AndInterval##in_kindName>;

#define VIREO_ET_EXTERN_DAY_COUNT_NODES(N) VIREO_ET_DAY_COUNT_NODES(extern template, N)
#define VIREO_ET_EXTERN_INTERVAL_FAMILY_NODES(in_type, in_kindName, in_kind)                     \
    VIREO_ET_INTERVAL_FAMILY_NODES(extern template, in_type, in_kindName, in_kind)

namespace Vireo
{
namespace SQLEngine
{
    // A unit may instantiate these nodes after this point, because an explicit definition is
    // allowed to follow the extern declaration.
    VIREO_ET_DAY_COUNT_TYPES(VIREO_ET_EXTERN_DAY_COUNT_NODES)
    VIREO_ET_DATE_DIFFERENCE_NODES(extern template)
    VIREO_ET_INTERVAL_FAMILY(VIREO_ET_EXTERN_INTERVAL_FAMILY_NODES)
}
}

#undef VIREO_ET_EXTERN_DAY_COUNT_NODES
#undef VIREO_ET_EXTERN_INTERVAL_FAMILY_NODES

#endif

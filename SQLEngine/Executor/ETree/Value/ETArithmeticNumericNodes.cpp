#include "SQLEngine/Executor/ETree/Value/ETArithmeticNumericNodes.h"

#define VIREO_ET_INSTANTIATE_BINARY_NUMERIC_NODES(T) VIREO_ET_BINARY_NUMERIC_NODES(template, T)
#define VIREO_ET_INSTANTIATE_NEGATION_NODE(T) template class ETUnaryArithmeticExprT<ETNegateFunctorT<T>>;

namespace Vireo
{
namespace SQLEngine
{
    VIREO_ET_NUMERIC_VALUE_TYPES(VIREO_ET_INSTANTIATE_BINARY_NUMERIC_NODES)
    VIREO_ET_NEGATABLE_VALUE_TYPES(VIREO_ET_INSTANTIATE_NEGATION_NODE)
    template class ETBinaryArithmeticExprT<ETAddCharFunctor>;
    template class ETBinaryArithmeticExprT<ETAddWCharFunctor>;
}
}

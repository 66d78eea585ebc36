#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicateT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The 24 typed IN predicates, compiled here once.
#define VIREO_ET_DEFINE_TYPED_IN_SQ_PREDICATE(T) template class ETInSQPredicateT<ETEQFunctorT<T>>;
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DEFINE_TYPED_IN_SQ_PREDICATE)
}
}

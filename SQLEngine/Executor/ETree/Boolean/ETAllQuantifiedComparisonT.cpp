#include "SQLEngine/Executor/ETree/Boolean/ETAllQuantifiedComparisonT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The 144 instances, compiled here once (every other unit sees them
    // declared extern).
#define VIREO_ET_DEFINE_ALL_QUANTIFIED_COMPARISON(Functor, T) template class ETAllQuantifiedComparisonT<Functor<T>>;
#define VIREO_ET_DEFINE_ALL_QUANTIFIED_COMPARISONS(T)                                                                  \
    VIREO_ET_FOR_EACH_TYPED_FUNCTOR(VIREO_ET_DEFINE_ALL_QUANTIFIED_COMPARISON, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DEFINE_ALL_QUANTIFIED_COMPARISONS)
}
}

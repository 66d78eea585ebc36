#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The 144 typed comparisons, compiled here once (every other unit sees
    // them declared extern).
#define VIREO_ET_DEFINE_TYPED_COMPARISON(Functor, T) template class ETComparisonT<Functor<T>>;
#define VIREO_ET_DEFINE_TYPED_COMPARISONS(T) VIREO_ET_FOR_EACH_TYPED_FUNCTOR(VIREO_ET_DEFINE_TYPED_COMPARISON, T)
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DEFINE_TYPED_COMPARISONS)
}
}

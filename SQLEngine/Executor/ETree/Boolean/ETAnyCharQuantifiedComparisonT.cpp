#include "SQLEngine/Executor/ETree/Boolean/ETAnyCharQuantifiedComparisonT.h"

namespace Vireo
{
namespace SQLEngine
{
#define VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_INSTANCE(F) template class ETAnyCharQuantifiedComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_INSTANCE)
#undef VIREO_ET_ANY_CHAR_QUANTIFIED_COMPARISON_INSTANCE
}
}

#include "SQLEngine/Executor/ETree/Boolean/ETAllCharQuantifiedComparisonT.h"

namespace Vireo
{
namespace SQLEngine
{
#define VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_INSTANCE(F) template class ETAllCharQuantifiedComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_INSTANCE)
#undef VIREO_ET_ALL_CHAR_QUANTIFIED_COMPARISON_INSTANCE
}
}

#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"

namespace Vireo
{
namespace SQLEngine
{
#define VIREO_ET_CHAR_COMPARISON_INSTANCE(F) template class ETCharComparisonT<F>;
    VIREO_ET_CHAR_FUNCTORS(VIREO_ET_CHAR_COMPARISON_INSTANCE)
#undef VIREO_ET_CHAR_COMPARISON_INSTANCE
}
}

#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicateT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The 24 typed IN-list sets and the character one, compiled here once.
#define VIREO_ET_DEFINE_TYPED_IN_VL_SET(T) template class ETInVLSetPredicateT<ETTypedValueSetT<T>>;
    VIREO_ET_FOR_EACH_COMPARISON_VALUE_TYPE(VIREO_ET_DEFINE_TYPED_IN_VL_SET)
#undef VIREO_ET_DEFINE_TYPED_IN_VL_SET
    template class ETInVLSetPredicateT<ETCharValueSet>;
}
}

#include "SQLEngine/Executor/ETree/Boolean/ETCharInSQPredicateT.h"

namespace Vireo
{
namespace SQLEngine
{
    template class ETCharInSQPredicateT<ETEQCharFunctorT<false>>;
    template class ETCharInSQPredicateT<ETEQCharFunctorT<true>>;
}
}

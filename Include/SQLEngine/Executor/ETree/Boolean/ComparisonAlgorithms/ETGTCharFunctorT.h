#ifndef VIREO_SQLENGINE_ETGTCHARFUNCTORT_H
#define VIREO_SQLENGINE_ETGTCHARFUNCTORT_H

#include <functional>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctorT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The character comparison > under the NULL policy B: TRUE when the
    // collator's answer r satisfies r > 0. Two empty values are FALSE.
    template <bool B>
    class ETGTCharFunctorT : public ETCharFunctorT<B, std::greater<int>>
    {
    public:
        ETGTCharFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData,
                         Support::AutoPtr<RUR::ICollator> in_collator) :
            ETCharFunctorT<B, std::greater<int>>(in_leftData, in_rightData, std::move(in_collator))
        {
        }
    };
}
}

#endif

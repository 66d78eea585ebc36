#ifndef VIREO_SQLENGINE_ETEQCHARFUNCTORT_H
#define VIREO_SQLENGINE_ETEQCHARFUNCTORT_H

#include <functional>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETCharFunctorT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The character comparison = under the NULL policy B: TRUE when the
    // collator's answer r satisfies r == 0. Two empty values are TRUE.
    template <bool B>
    class ETEQCharFunctorT : public ETCharFunctorT<B, std::equal_to<int>>
    {
    public:
        ETEQCharFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData,
                         Support::AutoPtr<RUR::ICollator> in_collator) :
            ETCharFunctorT<B, std::equal_to<int>>(in_leftData, in_rightData, std::move(in_collator))
        {
        }
    };
}
}

#endif

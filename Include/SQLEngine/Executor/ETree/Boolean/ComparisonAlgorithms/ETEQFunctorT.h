#ifndef VIREO_SQLENGINE_ETEQFUNCTORT_H
#define VIREO_SQLENGINE_ETEQFUNCTORT_H

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"

namespace Vireo
{
namespace SQLEngine
{
    // = between the two present values of type T now in the owner's
    // requests. Bound once: a request without value storage fails the
    // assertion "m_leftBuffer" or "m_rightBuffer".
    template <typename T>
    class ETEQFunctorT : public ETTypedFunctorBaseT<T>
    {
    public:
        ETEQFunctorT(Support::DataRequest& in_leftRequest, Support::DataRequest& in_rightRequest) :
            ETTypedFunctorBaseT<T>(in_leftRequest, in_rightRequest)
        {
            this->CheckBuffers("ETEQFunctorT", SOURCE_FILE, __LINE__);
        }

        // True when the left value is equal to the right one. Reads only.
        bool operator()() const
        {
            return ETTypedOrderT<T>::IsEqual(this->Left(), this->Right());
        }

    private:
        static constexpr const char* SOURCE_FILE =
            "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETEQFunctorT";
    };
}
}

#endif

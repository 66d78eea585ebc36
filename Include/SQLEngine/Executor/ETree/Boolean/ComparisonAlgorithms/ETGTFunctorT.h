#ifndef VIREO_SQLENGINE_ETGTFUNCTORT_H
#define VIREO_SQLENGINE_ETGTFUNCTORT_H

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"

namespace Vireo
{
namespace SQLEngine
{
    // > between the two present values of type T now in the owner's
    // requests. Bound once: a request without value storage fails the
    // assertion "m_leftBuffer" or "m_rightBuffer".
    template <typename T>
    class ETGTFunctorT : public ETTypedFunctorBaseT<T>
    {
    public:
        ETGTFunctorT(Support::DataRequest& in_leftRequest, Support::DataRequest& in_rightRequest) :
            ETTypedFunctorBaseT<T>(in_leftRequest, in_rightRequest)
        {
            this->CheckBuffers("ETGTFunctorT", SOURCE_FILE, __LINE__);
        }

        // True when the left value is greater than the right one. Reads only.
        bool operator()() const
        {
            return ETTypedOrderT<T>::IsGreater(this->Left(), this->Right());
        }

    private:
        static constexpr const char* SOURCE_FILE =
            "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETGTFunctorT";
    };
}
}

#endif

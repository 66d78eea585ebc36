#ifndef VIREO_SQLENGINE_ETLTFUNCTORT_H
#define VIREO_SQLENGINE_ETLTFUNCTORT_H

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"

namespace Vireo
{
namespace SQLEngine
{
    // < between the two present values of type T now in the owner's
    // requests. Bound once: a request without value storage fails the
    // assertion "m_leftBuffer" or "m_rightBuffer".
    template <typename T>
    class ETLTFunctorT : public ETTypedFunctorBaseT<T>
    {
    public:
        ETLTFunctorT(Support::DataRequest& in_leftRequest, Support::DataRequest& in_rightRequest) :
            ETTypedFunctorBaseT<T>(in_leftRequest, in_rightRequest)
        {
            this->CheckBuffers("ETLTFunctorT", SOURCE_FILE, __LINE__);
        }

        // True when the left value is less than the right one. Reads only.
        bool operator()() const
        {
            return ETTypedOrderT<T>::IsLess(this->Left(), this->Right());
        }

    private:
        static constexpr const char* SOURCE_FILE =
            "Include/SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETLTFunctorT";
    };
}
}

#endif

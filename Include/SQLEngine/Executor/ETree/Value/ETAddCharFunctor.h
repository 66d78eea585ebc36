#ifndef VIREO_SQLENGINE_ETADDCHARFUNCTOR_H
#define VIREO_SQLENGINE_ETADDCHARFUNCTOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // Concatenation of two narrow character values: the left bytes less one
    // trailing 0 byte, then every right byte. It reads the node's two
    // requests per row and binds no buffer, as their holders resize.
    class ETAddCharFunctor
    {
    public:
        ETAddCharFunctor(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData);

        ETAddCharFunctor(const ETAddCharFunctor&) = delete;
        ETAddCharFunctor& operator=(const ETAddCharFunctor&) = delete;

        // NULL when either operand is; false.
        bool operator()(Support::DataRequest& io_result);

        // The shared body: the left value's last in_unitLength bytes are
        // dropped when all are 0. A total beyond 32 bits fails an assertion.
        static bool Concatenate(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData,
                                vireo_uint32 in_unitLength, Support::DataRequest& io_result);

    private:
        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
    };
}
}

#endif

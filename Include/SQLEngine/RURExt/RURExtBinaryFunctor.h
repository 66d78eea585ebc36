#ifndef VIREO_SQLENGINE_RUREXTBINARYFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTBINARYFUNCTOR_H

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // The base of a data store's operation over two operands. The execution
    // tree binds its operand buffers once, when it initializes the node that
    // uses the functor, and fills them before each evaluation.
    class RURExtBinaryFunctor
    {
    public:
        RURExtBinaryFunctor();

        virtual ~RURExtBinaryFunctor();

        // Borrowed; the node keeps the buffers alive while it uses the
        // functor.
        void SetLeftData(Support::DataRequest* in_data)
        {
            m_leftData = in_data;
        }

        void SetRightData(Support::DataRequest* in_data)
        {
            m_rightData = in_data;
        }

    protected:
        // Null until bound.
        Support::DataRequest* m_leftData;
        Support::DataRequest* m_rightData;

    private:
        RURExtBinaryFunctor(const RURExtBinaryFunctor&) = delete;
        RURExtBinaryFunctor& operator=(const RURExtBinaryFunctor&) = delete;
    };
}
}

#endif

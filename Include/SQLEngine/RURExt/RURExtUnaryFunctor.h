#ifndef VIREO_SQLENGINE_RUREXTUNARYFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTUNARYFUNCTOR_H

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // The base of a data store's operation over one operand, bound and
    // filled by the execution tree as for RURExtBinaryFunctor.
    class RURExtUnaryFunctor
    {
    public:
        RURExtUnaryFunctor();

        virtual ~RURExtUnaryFunctor();

        // Borrowed.
        void SetData(Support::DataRequest* in_data)
        {
            m_data = in_data;
        }

    protected:
        // Null until bound.
        Support::DataRequest* m_data;

    private:
        RURExtUnaryFunctor(const RURExtUnaryFunctor&) = delete;
        RURExtUnaryFunctor& operator=(const RURExtUnaryFunctor&) = delete;
    };
}
}

#endif

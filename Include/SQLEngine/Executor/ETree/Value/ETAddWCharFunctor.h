#ifndef VIREO_SQLENGINE_ETADDWCHARFUNCTOR_H
#define VIREO_SQLENGINE_ETADDWCHARFUNCTOR_H

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // Concatenation of two wide character values: as ETAddCharFunctor, the
    // dropped terminator being the left value's last code unit (2 bytes in
    // UTF-16, 4 in UTF-32, 1 otherwise) when all its bytes are 0.
    class ETAddWCharFunctor
    {
    public:
        ETAddWCharFunctor(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData);

        ETAddWCharFunctor(const ETAddWCharFunctor&) = delete;
        ETAddWCharFunctor& operator=(const ETAddWCharFunctor&) = delete;

        // NULL when either operand is; a left length that is not a multiple
        // of the code unit fails an assertion; false.
        bool operator()(Support::DataRequest& io_result);

    private:
        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
    };
}
}

#endif

#ifndef VIREO_ODBC_OUTPUTDATACOPYSTRATEGY_H
#define VIREO_ODBC_OUTPUTDATACOPYSTRATEGY_H

#include <vector>

#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    // Copies character data that is already in the application's encoding,
    // in whole code units of W bytes, each part ended by a W-byte zero.
    template <signed char W>
    class OutputDataCopyStrategy : public OutputDataMultipartStrategy
    {
    public:
        OutputDataCopyStrategy(OutputDataMultipartConverter& in_converter, vireo_int16 in_cType,
                               bool in_computeLength);

        ~OutputDataCopyStrategy() override;

        OutputConversionOutcome Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr) override;

        // 0 through the indicator; the part's length, or the total still
        // available before it while data remains.
        void SetLengthAndIndicatorPointers(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                           SQLLEN in_bytesThisPart);

    protected:
        void ChildReInitialize() override;

    private:
        // Keeps the part of a chunk that did not fit for the next call.
        void KeepLeftover(const unsigned char* in_bytes, vireo_int64 in_count);

        // The whole value of in_length bytes, which fits, and its terminator:
        // the state a read of all of it leaves.
        OutputConversionOutcome Deliver(const unsigned char* in_bytes, vireo_uint32 in_length,
                                        unsigned char* in_destination, SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr);

        vireo_int64 GetLeftoverCount() const
        {
            return static_cast<vireo_int64>(m_leftover.size()) - m_leftoverStart;
        }

        // Bytes read but not yet delivered; the buffer is kept between values.
        std::vector<unsigned char> m_leftover;
        vireo_int64 m_leftoverStart;
        bool m_sourceHasMore;
    };

    // Whether a character value can be copied into the C type unchanged.
    bool CanCopy(const OutputDataSourceAdaptor& in_adaptor, vireo_int16 in_cType, RUR::IConnection& in_connection);

    // The copy strategy of the C type's code-unit width.
    Support::AutoPtr<OutputDataMultipartStrategy> CreateNewOutputDataCopyStrategy(
        OutputDataMultipartConverter& in_converter, vireo_int16 in_cType, bool in_computeLength);

    extern template class OutputDataCopyStrategy<1>;
    extern template class OutputDataCopyStrategy<2>;
    extern template class OutputDataCopyStrategy<4>;
}
}

#endif

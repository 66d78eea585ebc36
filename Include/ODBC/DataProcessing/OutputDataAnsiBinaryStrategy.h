#ifndef VIREO_ODBC_OUTPUTDATAANSIBINARYSTRATEGY_H
#define VIREO_ODBC_OUTPUTDATAANSIBINARYSTRATEGY_H

#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCConverter.h"
#include "Support/SqlCData.h"

namespace Vireo
{
namespace ODBC
{
    // Binary data into any C type (hexadecimal digits for character
    // targets) and character data into SQL_C_BINARY, through a single-value
    // converter applied to each chunk.
    class OutputDataAnsiBinaryStrategy : public OutputDataMultipartStrategy
    {
    public:
        OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter& in_converter, vireo_int16 in_cType,
                                     bool in_computeLength);

        ~OutputDataAnsiBinaryStrategy() override;

        OutputConversionOutcome Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr) override;

    protected:
        void ChildReInitialize() override;

    private:
        // Bytes of a buffer of in_bufferLength bytes that the value's
        // representation may fill, its terminator's left out.
        vireo_int64 GetRoom(vireo_int64 in_bufferLength) const;

        // The first part of a value into a buffer that holds none of it.
        OutputConversionOutcome ConvertWithoutRoom(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                   bool in_terminatorCut);

        // Bytes of the last chunk not consumed count as still to come.
        void LeaveUnread(vireo_int64 in_bytes);

        // Reports a part of in_written bytes.
        OutputConversionOutcome Finish(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr, vireo_int64 in_written);

        Support::AutoPtr<Support::ISqlToCConverter> m_valueConverter;
        vireo_int64 m_builtForLength;
        Support::SqlCData m_ownTarget;
        bool m_hexOutput;
        // Target bytes per source byte.
        vireo_int64 m_expansion;
        // The second digit of a pair split between two parts, and its bytes
        // (0 for none): a code unit of at most 4 bytes.
        unsigned char m_pendingDigit[4];
        vireo_int64 m_pendingBytes;
    };
}
}

#endif

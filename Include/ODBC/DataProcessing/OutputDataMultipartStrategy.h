#ifndef VIREO_ODBC_OUTPUTDATAMULTIPARTSTRATEGY_H
#define VIREO_ODBC_OUTPUTDATAMULTIPARTSTRATEGY_H

#include <sql.h>

#include "ODBC/DataProcessing/OutputDataConverter.h"

namespace Vireo
{
namespace Support
{
    class SqlCData;
}

namespace ODBC
{
    class OutputDataMultipartConverter;

    // One way of moving a value into the application buffer part by part.
    // The owner points it at the target before each call; a part reports
    // the bytes it delivered and, while data remains, the total still
    // available before it (or SQL_NO_TOTAL).
    class OutputDataMultipartStrategy
    {
    public:
        virtual ~OutputDataMultipartStrategy();

        virtual OutputConversionOutcome Convert(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr) = 0;

        // Back to the first part of a new value.
        void ResetForNewValue();

        void SetTarget(Support::SqlCData* in_target) { m_target = in_target; }
        Support::SqlCData* GetTarget() const { return m_target; }

        vireo_int16 GetCType() const { return m_cType; }

        bool HasDataLeft() const { return m_dataRemaining; }

        // Off while SQLGetData reads: counting ahead would consume what the
        // next call must return.
        bool GetComputeLength() const { return m_computeLength; }
        void SetComputeLength(bool in_computeLength) { m_computeLength = in_computeLength; }

    protected:
        // Lengths reach the application as 32-bit values on every width.
        static const vireo_int64 LARGEST_REPORTED_LENGTH = 2147483647;

        OutputDataMultipartStrategy(OutputDataMultipartConverter& in_converter, vireo_int16 in_cType,
                                    bool in_computeLength);

        // What a subclass forgets between values; nothing by default.
        virtual void ChildReInitialize();

        // The first read of a value is NULL: the target becomes NULL. A NULL
        // after part of the value is broken source data.
        OutputConversionOutcome OnNullValue(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr, bool in_firstRead);

        // Adds the source's remaining length to in_sum, reading and counting
        // further chunks when it is unknown and counting is on. SQL_NO_TOTAL
        // when the total stays unknown, the count limit runs out first or the
        // sum passes the 32-bit range.
        SQLLEN AddRemainingLength(vireo_int64 in_sum, vireo_int64 in_factor);

        OutputDataMultipartConverter& m_converter;
        OutputDataSourceAdaptor& m_adaptor;
        Support::SqlCData* m_target;
        vireo_int16 m_cType;
        // Bytes of the source consumed so far.
        vireo_int64 m_sourceOffset;
        bool m_dataRemaining;
        bool m_needsReinitialisation;
        bool m_computeLength;

    private:
        OutputDataMultipartStrategy(const OutputDataMultipartStrategy&) = delete;
        OutputDataMultipartStrategy& operator=(const OutputDataMultipartStrategy&) = delete;
    };
}
}

#endif

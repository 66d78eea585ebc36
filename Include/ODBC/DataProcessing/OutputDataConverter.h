#ifndef VIREO_ODBC_OUTPUTDATACONVERTER_H
#define VIREO_ODBC_OUTPUTDATACONVERTER_H

#include <sql.h>

#include "ODBC/DataProcessing/OutputDataSourceAdaptor.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    class DiagManager;

    // What every output conversion returns; the caller posts the diagnostic.
    enum OutputConversionOutcome : vireo_int32
    {
        OUTPUT_DONE = 0,
        // The value is NULL and there is no indicator: 22002.
        OUTPUT_NULL_WITHOUT_INDICATOR = 1,
        // Character or binary data right truncated: 01004.
        OUTPUT_TRUNCATED = 2,
        // Written, and the conversion posted its own warning of the value's
        // row and column (a number cut to the buffer: 01004): the row
        // succeeds with information.
        OUTPUT_WARNED = 3
    };

    // Writes one value, a result cell or an output parameter, into an
    // application buffer; owns the adaptor that reads the value.
    class OutputDataConverter
    {
    public:
        virtual ~OutputDataConverter();

        // SQL_NULL_DATA through the indicator, or outcome 1 without one.
        static OutputConversionOutcome SetTargetNull(SQLLEN* in_indicator);

        // The same, and a length of 0 when the length has an array of its
        // own, as a bulk fetch leaves it.
        static OutputConversionOutcome SetTargetNull(SQLLEN* in_length, SQLLEN* in_indicator);

        // The indicator of a value that is not NULL, when it is not also the
        // length.
        static void SetTargetNotNull(SQLLEN* in_length, SQLLEN* in_indicator)
        {
            if ((nullptr != in_indicator) && (in_length != in_indicator))
            {
                *in_indicator = 0;
            }
        }

        DiagManager* GetDiagManager() const { return m_diagMgr; }

        vireo_uint16 GetColumn() const { return m_column; }

        RUR::IConnection& GetConnection() const { return m_connection; }

        OutputDataSourceAdaptor& GetAdaptor() const { return *m_adaptor; }

        // The 1-based row the next value belongs to.
        void SetRow(vireo_uint32 in_row) { m_row = in_row; }
        vireo_uint32 GetRow() const { return m_row; }

        void ResetSqlData(Support::SqlData* in_data) { m_adaptor->ResetSqlData(in_data); }

    protected:
        // Takes the adaptor over.
        OutputDataConverter(RUR::IConnection& in_connection, Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor,
                            DiagManager* in_diagMgr);

    private:
        OutputDataConverter(const OutputDataConverter&) = delete;
        OutputDataConverter& operator=(const OutputDataConverter&) = delete;

        RUR::IConnection& m_connection;
        Support::AutoPtr<OutputDataSourceAdaptor> m_adaptor;
        DiagManager* m_diagMgr;
        vireo_uint32 m_row;
        vireo_uint16 m_column;
    };
}
}

#endif

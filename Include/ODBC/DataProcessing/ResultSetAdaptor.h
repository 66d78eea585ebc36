#ifndef VIREO_ODBC_RESULTSETADAPTOR_H
#define VIREO_ODBC_RESULTSETADAPTOR_H

#include "ODBC/DataProcessing/OutputDataSourceAdaptor.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlDataFactory;
}

namespace RUR
{
    class IResult;
}

namespace ODBC
{
    // A cell of the current row of a RUR result, read through RetrieveData
    // into a value of its own.
    class ResultSetAdaptor : public OutputDataSourceAdaptor
    {
    public:
        // in_column is 0-based; the result must outlive the adaptor.
        ResultSetAdaptor(Support::SqlDataFactory& in_dataFactory,
                         const Support::SqlTypeMetadata& in_metadata, RUR::IResult& in_result,
                         vireo_uint16 in_column);

        ~ResultSetAdaptor() override;

        Support::SqlData* GetData(vireo_int64 in_offset, vireo_int32 in_maxSize) override;

        // A result cell cannot be replaced: "InvalidSrcData".
        void ResetSqlData(Support::SqlData* in_data) override;

    private:
        Support::AutoPtr<Support::SqlData> m_ownedData;
        RUR::IResult& m_result;
        vireo_uint16 m_column;
    };
}
}

#endif

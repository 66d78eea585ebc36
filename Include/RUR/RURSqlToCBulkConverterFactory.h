#ifndef VIREO_RUR_RURSQLTOCBULKCONVERTERFACTORY_H
#define VIREO_RUR_RURSQLTOCBULKCONVERTERFACTORY_H

#include "RUR/ISqlToCBulkConverterFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // The builders of the default bulk converters.
    struct DefaultSqlToCBulkBuilderFuncGenerator
    {
    };

    // The bulk converters of one contiguous range of SQL ZUZType codes. A
    // pair whose cell holds no builder has no converter.
    template <typename BuilderFuncGenerator, int FIRST_SQL_TYPE, int LAST_SQL_TYPE>
    class RURSqlToCBulkConverterFactoryForSqlRange : public ISqlToCBulkConverterFactory
    {
    public:
        // The connection must outlive the factory.
        explicit RURSqlToCBulkConverterFactoryForSqlRange(IConnection& in_connection)
            : m_connection(in_connection)
        {
        }

        Support::AutoPtr<Support::ISqlToCBulkConverter> Create(
            const Support::SqlTypeMetadata& in_sqlMetadata,
            const Support::SqlCTypeMetadata& /* in_cMetadata */,
            Support::IWarningListener& /* in_warningListener */) const override
        {
            // A type outside the range would index past the table.
            const int sqlType = in_sqlMetadata.GetZUZType();
            VIREO_ASSERT((FIRST_SQL_TYPE <= sqlType) && (sqlType <= LAST_SQL_TYPE));
            return Support::AutoPtr<Support::ISqlToCBulkConverter>();
        }

        IConnection& GetConnection() const { return m_connection; }

    private:
        IConnection& m_connection;
    };

    // The factory of the SQL types CHAR to FLOAT, owned by the caller.
    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(IConnection& in_connection);

    // The factory of the SQL types DOUBLE to the last, owned by the caller.
    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(IConnection& in_connection);
}
}

#endif

#ifndef VIREO_RUR_RURSQLTOCBULKCONVERTERFACTORY_H
#define VIREO_RUR_RURSQLTOCBULKCONVERTERFACTORY_H

#include "RUR/IConnection.h"
#include "RUR/ISqlToCBulkConverterFactory.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
    // A bulk builder: a new converter of its (SQL type, C type) pair, owned
    // by the caller.
    typedef Support::AutoPtr<Support::ISqlToCBulkConverter> (*SqlToCBulkBuilderFunc)(
        IConnection&, const Support::SqlTypeMetadata&, const Support::SqlCTypeMetadata&);

    // One column per ZUZType code; builders stand only in the C columns.
    const int SQL_TO_C_BULK_COLUMNS = Support::ZUZ_SQL_CUSTOM + 1;

    // The builders of the default bulk converters.
    struct DefaultSqlToCBulkBuilderFuncGenerator
    {
    };

    // The bulk converters of one contiguous range of SQL ZUZType codes,
    // answered from a table fixed when the system is built: row SQL type less
    // StartSqlType, column the C type. A pair whose cell holds no builder has
    // no converter. Read-only after construction, so Create may run on any
    // number of threads at once.
    template <typename BuilderFuncGenerator, int StartSqlType, int LastSqlType>
    class RURSqlToCBulkConverterFactoryForSqlRange : public ISqlToCBulkConverterFactory
    {
    public:
        static const int ROWS = LastSqlType - StartSqlType + 1;

        typedef SqlToCBulkBuilderFunc BuilderTable[ROWS][SQL_TO_C_BULK_COLUMNS];

        // Neither the connection nor the table is owned; both must outlive
        // the factory.
        RURSqlToCBulkConverterFactoryForSqlRange(IConnection& in_connection,
                                                 const BuilderTable& in_builders)
            : m_connection(in_connection), m_builders(in_builders)
        {
        }

        // The C default is resolved first (the C metadata keeps saying so);
        // a SQL type below the range fails its assertion, one above it too,
        // since its row would lie outside the table. The warning listener is
        // not used.
        Support::AutoPtr<Support::ISqlToCBulkConverter> Create(
            const Support::SqlTypeMetadata& in_sqlMetadata,
            const Support::SqlCTypeMetadata& in_cMetadata,
            Support::IWarningListener& /* in_warningListener */) const override
        {
            const int sourceType = in_sqlMetadata.GetZUZType();
            int targetType = in_cMetadata.GetZUZType();
            if (Support::ZUZ_C_DEFAULT == targetType)
            {
                targetType = m_connection.GetTypeConversionInfo()->GetCDefaultType(
                    static_cast<Support::ZUZType>(sourceType));
            }
            VIREO_ASSERT(sourceType >= StartSqlType);
            VIREO_ASSERT(sourceType <= LastSqlType);
            if ((targetType < 0) || (SQL_TO_C_BULK_COLUMNS <= targetType))
            {
                return Support::AutoPtr<Support::ISqlToCBulkConverter>();
            }
            const SqlToCBulkBuilderFunc builder = m_builders[sourceType - StartSqlType][targetType];
            if (nullptr == builder)
            {
                return Support::AutoPtr<Support::ISqlToCBulkConverter>();
            }
            return builder(m_connection, in_sqlMetadata, in_cMetadata);
        }

        IConnection& GetConnection() const { return m_connection; }

    private:
        IConnection& m_connection;
        const BuilderTable& m_builders;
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

#include "SQLEngine/RURExt/RURExtColumnFactory.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AutoPtr.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    [[noreturn]] void ThrowColumnTypeError(SESqlErrorType in_error, const vireo_wstring& in_typeName)
    {
        LocalizableStringVecBuilder params(1);
        params.AddParameter(in_typeName);
        SETHROW(SESqlErrorException(in_error, std::move(params.GetParameters())));
    }

    // Only the fraction of the seconds follows the leading precision.
    bool ColumnFactoryIntervalTakesSeconds(vireo_int16 in_sqlType)
    {
        return (SQL_INTERVAL_SECOND == in_sqlType) || (SQL_INTERVAL_DAY_TO_SECOND == in_sqlType) ||
               (SQL_INTERVAL_HOUR_TO_SECOND == in_sqlType) || (SQL_INTERVAL_MINUTE_TO_SECOND == in_sqlType);
    }

    bool ColumnFactoryIsTimeOrTimestamp(vireo_int16 in_sqlType)
    {
        return (SQL_TIME == in_sqlType) || (SQL_TYPE_TIME == in_sqlType) || (SQL_TIMESTAMP == in_sqlType) ||
               (SQL_TYPE_TIMESTAMP == in_sqlType);
    }

    // The type's parameters by its kind; a count the kind does not take is
    // SQL error 146 naming the type.
    void ApplyColumnTypeParameters(SqlTypeMetadata& io_type, const vireo_wstring& in_typeName,
                                   const std::vector<vireo_wstring>& in_parameters)
    {
        const size_t count = in_parameters.size();
        if (0 == count)
        {
            return;
        }
        const vireo_int16 sqlType = io_type.GetSqlType();
        if ((2 < count) || !(io_type.IsCharacterOrBinaryType() || io_type.IsIntervalType() ||
                             ColumnFactoryIsTimeOrTimestamp(sqlType) || (SQL_DECIMAL == sqlType) ||
                             (SQL_NUMERIC == sqlType)))
        {
            ThrowColumnTypeError(SE_ERR_INVALID_NUM_TYPE_PARAMS, in_typeName);
        }
        if (io_type.IsCharacterOrBinaryType())
        {
            if (2 == count)
            {
                ThrowColumnTypeError(SE_ERR_INVALID_NUM_TYPE_PARAMS, in_typeName);
            }
            io_type.SetLength(NumberConverter::ConvertWStringToUInt64(in_parameters[0], true));
        }
        else if (io_type.IsIntervalType())
        {
            if ((2 == count) && !ColumnFactoryIntervalTakesSeconds(sqlType))
            {
                ThrowColumnTypeError(SE_ERR_INVALID_NUM_TYPE_PARAMS, in_typeName);
            }
            io_type.SetIntervalPrecision(NumberConverter::ConvertWStringToInt32(in_parameters[0], true));
            if (2 == count)
            {
                io_type.SetPrecision(NumberConverter::ConvertWStringToInt16(in_parameters[1], true));
            }
        }
        else if (ColumnFactoryIsTimeOrTimestamp(sqlType))
        {
            if (2 == count)
            {
                ThrowColumnTypeError(SE_ERR_INVALID_NUM_TYPE_PARAMS, in_typeName);
            }
            io_type.SetPrecision(NumberConverter::ConvertWStringToInt16(in_parameters[0], true));
        }
        else
        {
            // The scale first: a type's own SetPrecision may check against it.
            if (2 == count)
            {
                io_type.SetScale(NumberConverter::ConvertWStringToInt16(in_parameters[1], true));
            }
            io_type.SetPrecision(NumberConverter::ConvertWStringToInt16(in_parameters[0], true));
        }
    }
}

    RURExtColumnFactory::RURExtColumnFactory(RURExtSqlDataEngine* in_engine) : m_engine(in_engine)
    {
        VIREO_ASSERT_MSG(nullptr != in_engine, "%s", "in_toDeref");
    }

    RURExtColumnFactory::~RURExtColumnFactory()
    {
    }

    RUR::IColumn* RURExtColumnFactory::CreateColumn(const vireo_wstring& in_catalogName,
                                                    const vireo_wstring& in_schemaName,
                                                    const vireo_wstring& in_tableName,
                                                    const vireo_wstring& in_columnName,
                                                    const vireo_wstring& in_typeName,
                                                    const std::vector<vireo_wstring>& in_typeParameters,
                                                    RUR::RURNullable in_nullable)
    {
        RUR::IColumn* custom = CreateCustomColumn(in_catalogName, in_schemaName, in_tableName, in_columnName,
                                                  in_typeName, in_typeParameters, in_nullable);
        if (nullptr != custom)
        {
            return custom;
        }
        RURExtDataEngineContext* context = m_engine->GetContext();
        const vireo_int16 sqlType = context->GetSqlTypeForTypeName(in_typeName);
        if (0 == sqlType)
        {
            ThrowColumnTypeError(SE_ERR_INVALID_SQL_TYPE_SPECIFIED, in_typeName);
        }

        AutoPtr<RUR::RURColumnMetadata> columnMetadata(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
        columnMetadata->m_catalogName = in_catalogName;
        columnMetadata->m_schemaName = in_schemaName;
        columnMetadata->m_tableName = in_tableName;
        columnMetadata->m_label = in_columnName;
        columnMetadata->m_name = in_columnName;
        columnMetadata->m_unnamed = in_columnName.IsNull();
        columnMetadata->m_nullable = in_nullable;

        AutoPtr<SqlTypeMetadata> type(
            context->GetStatement()->GetParentConnection()->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                sqlType, false, ZUZ_BUFFER_OWNED));
        ApplyColumnTypeParameters(*type, in_typeName, in_typeParameters);
        return new RUR::RURResultSetColumn(type, columnMetadata);
    }

    RUR::IColumn* RURExtColumnFactory::CreateCustomColumn(const vireo_wstring&, const vireo_wstring&,
                                                          const vireo_wstring&, const vireo_wstring&,
                                                          const vireo_wstring&, const std::vector<vireo_wstring>&,
                                                          RUR::RURNullable)
    {
        return nullptr;
    }
}
}

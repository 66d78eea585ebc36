#include "RUR/RURPropertyUtilities.h"

#include "RUR/IConnection.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const vireo_wstring g_y("Y");
    const vireo_wstring g_n("N");
    const vireo_wstring g_catalog("catalog");
    const vireo_wstring g_schema("schema");
    const vireo_wstring g_procedure("procedure");

    // SQL_CU_* and SQL_SU_* usage bits: DML, procedure, table and index
    // definition, privilege definition.
    const vireo_uint32 ALL_NAME_USAGES = 31;
    const vireo_uint16 MAX_SCHEMA_NAME_LENGTH = 256;
    const vireo_uint32 SQL_MODE_READ_WRITE = 0;
    const vireo_uint32 SQL_MODE_READ_ONLY = 1;

    const vireo_wstring& GetString(IConnection& in_connection, RURConnPropertyKey in_key)
    {
        return in_connection.GetProperty(in_key)->GetWStringValue();
    }

    void SetString(IConnection& in_connection, RURConnPropertyKey in_key,
                   const vireo_wstring& in_value)
    {
        in_connection.SetProperty(in_key, AttributeData::MakeNewWStringAttributeData(in_value));
    }

    void SetUInt32(IConnection& in_connection, RURConnPropertyKey in_key, vireo_uint32 in_value)
    {
        in_connection.SetProperty(in_key, AttributeData::MakeNewUInt32AttributeData(in_value));
    }

    IConnection& Checked(IConnection* in_connection)
    {
        VIREO_ASSERT(in_connection);
        return *in_connection;
    }
}

    bool RURPropertyUtilities::HasCatalogSupport(IConnection* in_connection)
    {
        IConnection& connection = Checked(in_connection);
        if ((g_n == GetString(connection, RUR_CONN_CATALOG_NAME)) ||
            GetString(connection, RUR_CONN_CATALOG_TERM).IsEmpty())
        {
            return false;
        }
        return 0 != connection.GetProperty(RUR_CONN_CATALOG_USAGE)->GetUInt32Value();
    }

    bool RURPropertyUtilities::HasSchemaSupport(IConnection* in_connection)
    {
        IConnection& connection = Checked(in_connection);
        return !GetString(connection, RUR_CONN_SCHEMA_TERM).IsEmpty() &&
               (0 != connection.GetProperty(RUR_CONN_SCHEMA_USAGE)->GetUInt32Value());
    }

    bool RURPropertyUtilities::HasStoredProcedureSupport(IConnection* in_connection)
    {
        IConnection& connection = Checked(in_connection);
        return !GetString(connection, RUR_CONN_PROCEDURE_TERM).IsEmpty() &&
               (g_y == GetString(connection, RUR_CONN_PROCEDURES));
    }

    bool RURPropertyUtilities::HasTransactionSupport(IConnection* in_connection)
    {
        IConnection& connection = Checked(in_connection);
        const AttributeData* capable = connection.GetProperty(RUR_CONN_TXN_CAPABLE);
        VIREO_ASSERT(capable);
        return 0 != capable->GetUInt16Value();
    }

    bool RURPropertyUtilities::IsReadOnly(IConnection* in_connection)
    {
        IConnection& connection = Checked(in_connection);
        return (g_y == GetString(connection, RUR_CONN_DATA_SOURCE_READ_ONLY)) ||
               (SQL_MODE_READ_ONLY ==
                connection.GetProperty(RUR_CONN_ACCESS_MODE)->GetUInt32Value());
    }

    void RURPropertyUtilities::SetCatalogSupport(IConnection* in_connection, bool in_isSupported)
    {
        IConnection& connection = Checked(in_connection);
        SetString(connection, RUR_CONN_CATALOG_NAME, in_isSupported ? g_y : g_n);
        SetString(connection, RUR_CONN_CATALOG_TERM,
                  in_isSupported ? g_catalog : vireo_wstring::Empty());
        SetUInt32(connection, RUR_CONN_CATALOG_USAGE, in_isSupported ? ALL_NAME_USAGES : 0);
    }

    void RURPropertyUtilities::SetSchemaSupport(IConnection* in_connection, bool in_isSupported)
    {
        IConnection& connection = Checked(in_connection);
        SetString(connection, RUR_CONN_SCHEMA_TERM,
                  in_isSupported ? g_schema : vireo_wstring::Empty());
        SetUInt32(connection, RUR_CONN_SCHEMA_USAGE, in_isSupported ? ALL_NAME_USAGES : 0);
        connection.SetProperty(RUR_CONN_MAX_SCHEMA_NAME_LEN,
                               AttributeData::MakeNewUInt16AttributeData(
                                   in_isSupported ? MAX_SCHEMA_NAME_LENGTH : 0));
    }

    void RURPropertyUtilities::SetStoredProcedureSupport(IConnection* in_connection,
                                                         bool in_isSupported)
    {
        IConnection& connection = Checked(in_connection);
        SetString(connection, RUR_CONN_PROCEDURE_TERM,
                  in_isSupported ? g_procedure : vireo_wstring::Empty());
        SetString(connection, RUR_CONN_PROCEDURES, in_isSupported ? g_y : g_n);
    }

    void RURPropertyUtilities::SetReadOnly(IConnection* in_connection, bool in_isReadOnly)
    {
        IConnection& connection = Checked(in_connection);
        SetUInt32(connection, RUR_CONN_ACCESS_MODE, SQL_MODE_READ_WRITE);
        SetString(connection, RUR_CONN_DATA_SOURCE_READ_ONLY, in_isReadOnly ? g_y : g_n);
    }

    void RURPropertyUtilities::SetTransactionSupport(IConnection* in_connection,
                                                     vireo_uint32 in_level)
    {
        IConnection& connection = Checked(in_connection);
        VIREO_ASSERT(in_level <= RUR_TC_DDL_IGNORE);
        connection.SetProperty(RUR_CONN_TXN_CAPABLE, AttributeData::MakeNewUInt16AttributeData(
                                                         static_cast<vireo_uint16>(in_level)));
    }
}
}

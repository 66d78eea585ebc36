#include "RUR/RURDataEngine.h"

#include "RUR/ColumnPrivilegesResultAdapter.h"
#include "RUR/ColumnsSchemaResultAdapter.h"
#include "RUR/FilteredMetadataResult.h"
#include "RUR/ForeignKeysResultAdapter.h"
#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/PrimaryKeysResultAdapter.h"
#include "RUR/ProcedureColumnsResultAdapter.h"
#include "RUR/ProceduresResultAdapter.h"
#include "RUR/ProviderTypesResultAdapter.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURMetadataFilterFactory.h"
#include "RUR/RUROutputMetadataColumnFactory.h"
#include "RUR/TablePrivilegesResultAdapter.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // RUR_ENV_DATA_ACCESS_API values.
        const vireo_int32 ODBC_INTERFACE = 0;
        const vireo_int32 OLEDB_INTERFACE = 3;

        // RUR_ENV_ODBC_VERSION of an ODBC 2 application.
        const vireo_int32 ODBC_VERSION_2 = 2;

        // The type-information argument that asks for every type.
        const vireo_int16 ALL_TYPES = 0;

        // The date-time codes of ODBC 2 and their ODBC 3 forms.
        struct DateTimeCodes
        {
            vireo_int16 m_odbc2;
            vireo_int16 m_odbc3;
        };

        const DateTimeCodes DATE_TIME_CODES[] = {
            { 9, 91 },  // SQL_DATE, SQL_TYPE_DATE
            { 10, 92 }, // SQL_TIME, SQL_TYPE_TIME
            { 11, 93 }, // SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP
        };

        vireo_int16 MapDateTimeCode(vireo_int16 in_code, bool in_isODBC3)
        {
            for (const DateTimeCodes& codes : DATE_TIME_CODES)
            {
                if (in_isODBC3 && (codes.m_odbc2 == in_code))
                {
                    return codes.m_odbc3;
                }
                if (!in_isODBC3 && (codes.m_odbc3 == in_code))
                {
                    return codes.m_odbc2;
                }
            }
            return in_code;
        }

        // An OLE DB restriction of the type information; one the caller left
        // out restricts nothing.
        bool IsGiven(const std::vector<Support::Variant>& in_arguments, std::size_t in_index)
        {
            return (in_index < in_arguments.size()) &&
                   (Support::Variant::TYPE_NULL != in_arguments[in_index].GetValueType());
        }

        // The schema-rowset adapter of an OLE DB result; null for the tables
        // that OLE DB takes as they are.
        SchemaResultAdapter* NewSchemaAdapter(RURMetadataTableID in_tableID,
                                              const std::vector<Support::Variant>& in_arguments)
        {
            switch (in_tableID)
            {
                case MDT_TABLE_PRIVILEGES:
                    return new TablePrivilegesResultAdapter();
                case MDT_COLUMNS:
                    return new ColumnsSchemaResultAdapter();
                case MDT_COLUMN_PRIVILEGES:
                    return new ColumnPrivilegesResultAdapter();
                case MDT_FOREIGN_KEYS:
                    return new ForeignKeysResultAdapter();
                case MDT_PRIMARY_KEYS:
                    return new PrimaryKeysResultAdapter();
                case MDT_PROCEDURES:
                    return new ProceduresResultAdapter();
                case MDT_PROCEDURE_COLUMNS:
                    return new ProcedureColumnsResultAdapter();
                case MDT_TYPE_INFO:
                {
                    const bool hasDataType = IsGiven(in_arguments, 0);
                    const bool hasBestMatch = IsGiven(in_arguments, 1);
                    return new ProviderTypesResultAdapter(
                        hasDataType, hasDataType ? in_arguments[0].GetUInt16Value() : 0,
                        hasBestMatch, hasBestMatch && in_arguments[1].GetBoolValue());
                }
                default:
                    return nullptr;
            }
        }

        vireo_int32 ReadEnvironmentInt32(IStatement& in_statement, RUREnvPropertyKey in_key)
        {
            return in_statement.GetParentConnection()
                ->GetParentEnvironment()
                ->GetProperty(in_key)
                ->GetInt32Value();
        }
    }

    RURDataEngine::RURDataEngine(IStatement* in_statement) :
        m_statement(in_statement),
        m_isDirectExecute(false),
        m_dataAccessAPI(ReadEnvironmentInt32(*in_statement, RUR_ENV_DATA_ACCESS_API)),
        m_isODBC3(ODBC_VERSION_2 != ReadEnvironmentInt32(*in_statement, RUR_ENV_ODBC_VERSION)),
        m_catalogFunctionHelper(*in_statement->GetParentConnection())
    {
    }

    RURDataEngine::~RURDataEngine()
    {
    }

    Support::AutoPtr<IResult> RURDataEngine::MakeNewMetadataResult(
        RURMetadataTableID in_tableID, const std::vector<Support::Variant>& in_arguments,
        const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
        bool in_isMetadataID)
    {
        // Odd but deliberate: the engine's interface counts only while
        // SQL_ATTR_METADATA_ID is set.
        const vireo_int32 dataAccessAPI = in_isMetadataID ? m_dataAccessAPI : ODBC_INTERFACE;

        std::vector<Support::Variant> mappedArguments;
        if (MDT_TYPE_INFO == in_tableID)
        {
            mappedArguments = MapTypeValuesIfNecessary(in_arguments, dataAccessAPI);
        }
        const std::vector<Support::Variant>& filterArguments =
            (MDT_TYPE_INFO == in_tableID) ? mappedArguments : in_arguments;

        Support::AutoVector<RURMetadataFilter> filters;
        RURMetadataFilterFactory::PopulateRURMetadataFilterList(
            filterArguments, in_tableID, in_escape, in_identifierQuote, in_isMetadataID, m_isODBC3,
            filters, m_statement->GetParentConnection());

        RURRestrictionMap restrictions;
        RURMetadataRestrictionGenerator generator(restrictions, ShouldPerformFiltering());
        generator.PopulateRURInputFilterMap(in_tableID, filterArguments, filters);

        Support::AutoPtr<RURMetadataSource> source = MakeNewMetadataTable(
            in_tableID, restrictions, filters, in_escape, in_identifierQuote, in_isMetadataID);

        const CatalogFunctionHelper& helper = GetCatalogFunctionHelper();
        const bool isODBC3 = IsODBCVersion3();
        Support::AutoVector<RUROutputMetadataColumn> columns;
        RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
            m_statement, in_tableID, IsOLEDB(), isODBC3, columns, helper, source.Get());

        Support::AutoPtr<IResult> result =
            GetMetadataResultImplementation(in_tableID, restrictions, source, columns, filters);
        return AdaptResultForAPI(static_cast<vireo_uint32>(dataAccessAPI), in_tableID,
                                 in_arguments, result);
    }

    void RURDataEngine::SetDirectExecute()
    {
        m_isDirectExecute = true;
    }

    const IDataEngine::CatalogFunctionHelper& RURDataEngine::GetCatalogFunctionHelper() const
    {
        return m_catalogFunctionHelper;
    }

    Support::AutoPtr<IResult> RURDataEngine::GetMetadataResultImplementation(
        RURMetadataTableID /* in_tableID */, RURRestrictionMap& in_restrictions,
        Support::AutoPtr<RURMetadataSource> in_source,
        std::vector<RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RURMetadataFilter*>& io_filters)
    {
        // Nothing to filter in rows that do not exist.
        const bool isFiltering = !in_source.IsNull() && ShouldPerformFiltering();
        if (in_source.IsNull())
        {
            in_source.Reset(new RUREmptyMetadataSource(in_restrictions));
        }
        return Support::AutoPtr<IResult>(new FilteredMetadataResult(
            in_source, io_outputColumns, io_filters, GetLog(), isFiltering));
    }

    bool RURDataEngine::IsODBCVersion3()
    {
        return m_isODBC3;
    }

    Support::ILogger* RURDataEngine::GetLog()
    {
        return m_statement->GetLog();
    }

    bool RURDataEngine::IsOLEDB() const
    {
        return OLEDB_INTERFACE == m_dataAccessAPI;
    }

    bool RURDataEngine::ShouldPerformFiltering() const
    {
        return 1 == m_statement->GetParentConnection()
                        ->GetParentEnvironment()
                        ->GetParentDriver()
                        ->GetProperty(RUR_DRIVER_PERFORM_METADATA_FILTERING)
                        ->GetUInt32Value();
    }

    Support::AutoPtr<IResult> RURDataEngine::AdaptResultForAPI(
        vireo_uint32 in_dataAccessAPI, RURMetadataTableID in_tableID,
        const std::vector<Support::Variant>& in_arguments, Support::AutoPtr<IResult> in_result)
    {
        if (static_cast<vireo_uint32>(OLEDB_INTERFACE) != in_dataAccessAPI)
        {
            return in_result;
        }
        Support::AutoPtr<SchemaResultAdapter> adapter(NewSchemaAdapter(in_tableID, in_arguments));
        if (adapter.IsNull())
        {
            return in_result;
        }
        // Should the adapter fail to take the result, both go.
        adapter->TakeResult(in_result);
        return Support::AutoPtr<IResult>(adapter.Relinquish());
    }

    std::vector<Support::Variant> RURDataEngine::MapTypeValuesIfNecessary(
        const std::vector<Support::Variant>& in_arguments, vireo_int32 in_dataAccessAPI)
    {
        // Unqualified, as the assertion text names it.
        using Support::Variant;
        std::vector<Variant> mapped;
        if (OLEDB_INTERFACE == in_dataAccessAPI)
        {
            // The OLE DB restrictions reach the type-information adapter
            // instead.
            mapped.push_back(Variant(ALL_TYPES));
            return mapped;
        }
        const bool isODBC3 = IsODBCVersion3();
        for (const Variant& filterValue : in_arguments)
        {
            VIREO_ASSERT(Variant::TYPE_INT16 == filterValue.GetValueType());
            mapped.push_back(Variant(MapDateTimeCode(filterValue.GetInt16Value(), isODBC3)));
        }
        return mapped;
    }
}
}

#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"

#include <memory>
#include <string>
#include <utility>

#include "RUR/IQueryExecutor.h"
#include "RUR/IStatement.h"
#include "RUR/FilteredMetadataResult.h"
#include "RUR/IConnection.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURException.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/RURPropertyUtilities.h"
#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURTableTypeOnlyMetadataSource.h"
#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/RURExt/Metadata/RURExtCatalogSchemasOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtColumnsMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtProcedureColumnsMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtProceduresMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtStatisticsMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/RURExtTablesMetadataSource.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtSortedResultSet.h"
#include "SQLEngine/RURExt/ThrowRURExtRefusal.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        [[noreturn]] void ThrowRURExtEngineFunctionNotSupported()
        {
            VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
        }

        // Tree-log bits of data-engine property 4.
        const vireo_uint32 LOG_AE_TREE_BEFORE_OPTIMIZE = 0x01;
        const vireo_uint32 LOG_AE_TREE_AS_GRAPH = 0x20;

        // The catalog IDs the engine knows; a higher one is refused.
        const vireo_uint32 MAX_METADATA_TABLE_ID = 21;

        std::string TreeLogHeading(const char* in_title)
        {
            return std::string(in_title) + " " + std::string(58, '=');
        }

        bool IsSwitchOn(const AttributeData* in_value)
        {
            return in_value->GetWStringValue() == vireo_wstring(L"Y");
        }

        [[noreturn]] void ThrowInvalidMetadataTableID(RUR::RURMetadataTableID in_tableID)
        {
            ThrowRURExtRefusal(L"InvalidMetadataTableID", static_cast<vireo_int64>(in_tableID));
        }

        // The markers that one Prepare registers with the context: the list
        // starts empty, and whatever the executor has not taken (those of a
        // statement that failed, whose nodes are gone) is dropped on the way
        // out, so that no later statement meets them.
        class PreparedStatementParameters
        {
        public:
            explicit PreparedStatementParameters(RURExtDataEngineContext& in_context) : m_context(in_context)
            {
                m_context.ClearParameters();
            }

            ~PreparedStatementParameters()
            {
                m_context.ClearParameters();
            }

        private:
            PreparedStatementParameters(const PreparedStatementParameters&) = delete;
            PreparedStatementParameters& operator=(const PreparedStatementParameters&) = delete;

            RURExtDataEngineContext& m_context;
        };

        RUR::IStatement* CheckedRURExtEngineStatement(RUR::IStatement* in_statement)
        {
            if (nullptr == in_statement)
            {
                SE_THROW_INVALID_ARG("RURExt/RURExtSqlDataEngine");
            }
            return in_statement;
        }
    }

    RURExtSqlDataEngine::RURExtSqlDataEngine(RUR::IStatement* in_statement, bool in_setDefaults) :
        RUR::RURDataEngine(CheckedRURExtEngineStatement(in_statement))
    {
        if (in_setDefaults)
        {
            SetDefaultPropertyValues();
        }
    }

    RURExtSqlDataEngine::~RURExtSqlDataEngine()
    {
        m_context = SharedPtr<RURExtDataEngineContext>();
        for (auto& entry : m_properties)
        {
            delete entry.second;
        }
    }

    AttributeData* RURExtSqlDataEngine::GetProperty(RURExtDataEnginePropertyKey in_key)
    {
        const auto found = m_properties.find(in_key);
        if (m_properties.end() == found)
        {
            ThrowInvalidDataEngineProperty(in_key);
        }
        return found->second;
    }

    std::map<RURExtDataEnginePropertyKey, AttributeData*>& RURExtSqlDataEngine::GetPropertyMap()
    {
        return m_properties;
    }

    void RURExtSqlDataEngine::SetProperty(RURExtDataEnginePropertyKey in_key, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        AttributeData*& slot = m_properties[in_key];
        if (slot != in_value)
        {
            delete slot;
        }
        slot = value.Relinquish();
    }

    void RURExtSqlDataEngine::SetDefaultPropertyValues()
    {
        for (const RURExtDataEnginePropertyKey key : GetAllDataEngineProperties())
        {
            switch (key)
            {
                case RUREXT_DATAENGINE_TREE_LOG_FLAGS:
                    SetProperty(key, AttributeData::MakeNewUInt32AttributeData(0));
                    break;
                case RUREXT_DATAENGINE_OPTIMIZE_AETREE:
                case RUREXT_DATAENGINE_COALESCE_DUPLICATE_GROUP_BY_EXPRS:
                case RUREXT_DATAENGINE_USE_COVERING_INDEXES:
                case RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS:
                    SetProperty(key, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"Y")));
                    break;
                default:
                    SetProperty(key, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
                    break;
            }
        }
    }

    RURExtDataEngineContext* RURExtSqlDataEngine::GetContext()
    {
        if (m_context.IsNull())
        {
            m_context = new RURExtDataEngineContext(m_statement, this);
        }
        return m_context.Get();
    }

    AutoPtr<RUR::IQueryExecutor> RURExtSqlDataEngine::Prepare(const vireo_wstring& in_sqlQuery, bool)
    {
        const bool skipParserLimits = IsSwitchOn(GetProperty(RUREXT_DATAENGINE_SKIP_PARSER_LIMITS));
        std::unique_ptr<PSRootParseNode> parseTree(
            PSParser::Parse(m_statement->GetParentConnection(), in_sqlQuery, skipParserLimits));
        VIREO_ASSERT_MSG(nullptr != parseTree, "%s", "parseTree");

        RURExtDataEngineContext* context = GetContext();
        const PreparedStatementParameters parameters(*context);
        OnSqlParsed(in_sqlQuery, *parseTree);
        AutoPtr<AEStatement> statement = AEAetBuilder::Build(parseTree->GetRootNode(), this);

        // Settles every parameter's type now, while the tree around it is
        // known.
        for (AEParameter* parameter : context->GetNonDefaultParameters())
        {
            VIREO_ASSERT_MSG(nullptr != parameter, "%s", "param");
            parameter->GetMetadata();
        }

        const vireo_uint32 treeLogFlags = context->GetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS)->GetUInt32Value();
        if (0 != (treeLogFlags & LOG_AE_TREE_BEFORE_OPTIMIZE))
        {
            AETreeLog log(vireo_wstring(L"AETree.log"));
            log.LogTrace("Vireo::SQLEngine", "RURExtSqlDataEngine", "Prepare", "%s",
                         TreeLogHeading("Pre-Optimize").c_str());
            log.DumpToLog(statement.Get());
            if (0 != (treeLogFlags & LOG_AE_TREE_AS_GRAPH))
            {
                AEGraphVizLog graph(vireo_wstring(L"AETreePreOptimize.dot"));
                graph.DumpToLog(statement.Get());
            }
        }

        AutoPtr<AEStatements> statements(new AEStatements());
        statements->AddStatement(std::move(statement));
        return CreateQueryExecutor(std::move(statements));
    }

    void RURExtSqlDataEngine::OnSqlParsed(const vireo_wstring&, PSRootParseNode& in_parseTree)
    {
        if (IsSwitchOn(GetProperty(RUREXT_DATAENGINE_LOG_PARSE_TREE)))
        {
            PSParseTreeLog log(vireo_wstring(L"ParseTree.log"));
            log.LogTrace("Vireo::SQLEngine", "RURExtSqlDataEngine", "OnSqlParsed", "%s",
                         TreeLogHeading("ParseTree").c_str());
            log.DumpParseTreeToLog(in_parseTree.GetRootNode());
        }
    }

    AutoPtr<RUR::IQueryExecutor> RURExtSqlDataEngine::CreateQueryExecutor(AutoPtr<AEStatements> in_statements)
    {
        SharedPtr<RURExtDataEngineContext> context(GetContext());
        AutoPtr<RURExtQueryExecutor> executor(
            new RURExtQueryExecutor(std::move(in_statements), context, m_statement->GetLog()));
        executor->PrepareResults();
        return AutoPtr<RUR::IQueryExecutor>(executor.Relinquish());
    }

    bool RURExtSqlDataEngine::DoesTableExist(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                             const vireo_wstring& in_table)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), "Vireo::SQLEngine", "RURExtSqlDataEngine",
                                        "DoesTableExist");
        return !OpenTable(in_catalog, in_schema, in_table, TABLE_OPEN_READ_ONLY).IsNull();
    }

    AutoPtr<RUR::IResult> RURExtSqlDataEngine::GetMetadataResultImplementation(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RUR::RURMetadataSource> in_source, std::vector<RUR::RUROutputMetadataColumn*>& io_outputColumns,
        std::vector<RUR::RURMetadataFilter*>& io_filters)
    {
        RURExtDataEngineContext* context = GetContext();
        if (in_source.IsNull())
        {
            in_source = CreateDefaultMetadataImplementation(in_tableID, in_restrictions);
        }
        if (static_cast<vireo_uint32>(in_tableID) > MAX_METADATA_TABLE_ID)
        {
            ThrowInvalidMetadataTableID(in_tableID);
        }
        AutoPtr<RUR::IResult> result(new RUR::FilteredMetadataResult(
            std::move(in_source), io_outputColumns, io_filters, m_statement->GetLog(), ShouldPerformFiltering()));

        std::vector<SESortSpec> sortSpecs;
        BuildMetadataSortSpecs(in_tableID, in_restrictions, sortSpecs);
        if (sortSpecs.empty())
        {
            return result;
        }
        VIREO_ASSERT_MSG(nullptr != m_statement, "%s", "m_statement");
        RUR::IConnection* connection = m_statement->GetParentConnection();
        // Typed 16-bit among the connection's keys: the value widens.
        const vireo_uint32 nullCollation = connection->GetProperty(RUR::RUR_CONN_NULL_COLLATION)->GetUInt32Value();
        const bool compress = 0 != connection->GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
        return AutoPtr<RUR::IResult>(new RURExtSortedResultSet(*m_statement, *context, std::move(result), sortSpecs,
                                                               context->GetCustomBehaviorProvider(), nullCollation,
                                                               compress));
    }

    AutoPtr<RURExtMetadataHelper> RURExtSqlDataEngine::GetMetadataHelper()
    {
        AutoPtr<RURExtMetadataHelper> helper = CreateMetadataHelper();
        if (helper.IsNull())
        {
            RUR::RURExceptionUtilities::RURThrowFunctionNotSupportedException();
        }
        return helper;
    }

    AutoPtr<RUR::RURMetadataSource> RURExtSqlDataEngine::CreateDefaultMetadataImplementation(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions)
    {
        typedef AutoPtr<RUR::RURMetadataSource> Source;
        RUR::IConnection* connection = m_statement->GetParentConnection();
        auto require = [](bool in_supported) {
            if (!in_supported)
            {
                RUR::RURExceptionUtilities::RURThrowFunctionNotSupportedException();
            }
        };
        switch (static_cast<vireo_uint32>(in_tableID))
        {
            case 0:
                return Source(new RURExtTablesMetadataSource(in_restrictions, GetMetadataHelper(), this));
            case 1:
                require(RUR::RURPropertyUtilities::HasCatalogSupport(connection));
                return Source(new RURExtCatalogsOnlyMetadataSource(in_restrictions, GetMetadataHelper()));
            case 2:
                require(RUR::RURPropertyUtilities::HasSchemaSupport(connection));
                return Source(new RURExtSchemasOnlyMetadataSource(in_restrictions, GetMetadataHelper()));
            case 3:
                return Source(new RUR::RURTableTypeOnlyMetadataSource(in_restrictions));
            case 5:
                return Source(new RURExtColumnsMetadataSource(in_restrictions, GetMetadataHelper(), this));
            case 8:
                return Source(new RURExtPrimaryKeysMetadataSource(in_restrictions, this));
            case 10:
                return Source(new RURExtStatisticsMetadataSource(in_restrictions, this));
            case 11:
                require(RUR::RURPropertyUtilities::HasStoredProcedureSupport(connection));
                return Source(new RURExtProceduresMetadataSource(in_restrictions, GetMetadataHelper(), this));
            case 12:
                require(RUR::RURPropertyUtilities::HasStoredProcedureSupport(connection));
                return Source(new RURExtProcedureColumnsMetadataSource(in_restrictions, GetMetadataHelper(), this));
            case 14:
                require(RUR::RURPropertyUtilities::HasSchemaSupport(connection));
                return Source(new RURExtCatalogSchemasOnlyMetadataSource(in_restrictions, GetMetadataHelper()));
            default:
                break;
        }
        if (static_cast<vireo_uint32>(in_tableID) > MAX_METADATA_TABLE_ID)
        {
            ThrowInvalidMetadataTableID(in_tableID);
        }
        return Source(new RUR::RUREmptyMetadataSource(in_restrictions));
    }

    void RURExtSqlDataEngine::BuildMetadataSortSpecs(RUR::RURMetadataTableID in_tableID,
                                                     RUR::RURRestrictionMap& io_restrictions,
                                                     std::vector<SESortSpec>& out_sortSpecs)
    {
        BuildMetadataSortSpecs(in_tableID, io_restrictions, IsOLEDB(), out_sortSpecs);
    }

    void RURExtSqlDataEngine::BuildMetadataSortSpecs(RUR::RURMetadataTableID in_tableID,
                                                     RUR::RURRestrictionMap& io_restrictions, bool in_isOLEDB,
                                                     std::vector<SESortSpec>& out_sortSpecs)
    {
        typedef std::vector<vireo_uint16> Columns;
        Columns columns;
        switch (static_cast<vireo_uint32>(in_tableID))
        {
            case 0: columns = Columns{ 3, 0, 1, 2 }; break;
            case 1: columns = Columns{ 0 }; break;
            case 2: columns = Columns{ 1 }; break;
            case 3: columns = Columns{ 3 }; break;
            case 4: columns = in_isOLEDB ? Columns{ 0, 1, 2, 5 } : Columns{ 0, 1, 2, 5, 4 }; break;
            case 5: columns = in_isOLEDB ? Columns{ 0, 1, 2 } : Columns{ 0, 1, 2, 16 }; break;
            case 6: columns = in_isOLEDB ? Columns{ 2, 3, 4, 5, 6, 7, 8 } : Columns{ 0, 1, 2, 3, 6 }; break;
            case 7:
                if (in_isOLEDB)
                {
                    columns = Columns{ 4, 5, 6 };
                }
                else if (!io_restrictions[RUR::RUR_PKTABLE_NAME_COLUMN_TAG].IsNull())
                {
                    columns = Columns{ 4, 5, 6, 8 };
                }
                else if (!io_restrictions[RUR::RUR_FKTABLE_NAME_COLUMN_TAG].IsNull())
                {
                    columns = Columns{ 0, 1, 2, 8 };
                }
                break;
            case 8: columns = in_isOLEDB ? Columns{ 0, 1, 2 } : Columns{ 0, 1, 2, 4 }; break;
            case 9: columns = Columns{ 0 }; break;
            case 10: columns = Columns{ 0, 1, 2, 3, 6, 4, 5, 7 }; break;
            case 11: columns = Columns{ 0, 1, 2 }; break;
            case 12: columns = in_isOLEDB ? Columns{ 0, 1, 2 } : Columns{ 0, 1, 2, 19, 17 }; break;
            case 13:
                if (!in_isOLEDB)
                {
                    columns = Columns{ 1, 0 };
                }
                break;
            case 14: columns = Columns{ 0, 1 }; break;
            case 15: columns = Columns{ 0, 1, 2, 5 }; break;
            case 16: columns = Columns{ 0, 1, 2, 16 }; break;
            case 17: columns = Columns{ 0, 1, 2, 3 }; break;
            case 18: columns = Columns{ 0, 1, 2, 15 }; break;
            case 19:
            case 20:
                break;
            case MAX_METADATA_TABLE_ID: columns = Columns{ 4, 0, 1, 2 }; break;
            default:
                ThrowInvalidMetadataTableID(in_tableID);
        }
        for (const vireo_uint16 column : columns)
        {
            out_sortSpecs.push_back(SESortSpec{ column, true });
        }
    }

    void RURExtSqlDataEngine::OnBeginExecution(IExecutionContext&)
    {
    }

    void RURExtSqlDataEngine::OnExecutionComplete()
    {
    }

    AutoPtr<ITableTemplate> RURExtSqlDataEngine::BeginCreateTable(SharedPtr<TableSpecification>)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    void RURExtSqlDataEngine::CreateTable(SharedPtr<TableSpecification>)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    void RURExtSqlDataEngine::DropTable(const vireo_wstring&, const vireo_wstring&, const vireo_wstring&,
                                        RURExtTableDropOption)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    SharedPtr<RURExtAggregateFunction> RURExtSqlDataEngine::OpenAggregateFunction(const vireo_wstring&,
                                                                                  SESetQuantifier, unsigned int)
    {
        return SharedPtr<RURExtAggregateFunction>();
    }

    SharedPtr<RURExtScalarFunction> RURExtSqlDataEngine::OpenScalarFunction(const vireo_wstring&, unsigned int)
    {
        return SharedPtr<RURExtScalarFunction>();
    }

    AutoPtr<RURExtOperationHandlerFactory> RURExtSqlDataEngine::CreateOperationHandlerFactory()
    {
        return AutoPtr<RURExtOperationHandlerFactory>();
    }

    AutoPtr<RURExtPassdownInformation> RURExtSqlDataEngine::CreatePassdownInformation()
    {
        return AutoPtr<RURExtPassdownInformation>(new RURExtPassdownInformation());
    }

    AutoPtr<RURExtMetadataHelper> RURExtSqlDataEngine::CreateMetadataHelper()
    {
        return AutoPtr<RURExtMetadataHelper>();
    }

    SharedPtr<RURExtProcedure> RURExtSqlDataEngine::OpenProcedure(const vireo_wstring&, const vireo_wstring&,
                                                                  const vireo_wstring&)
    {
        return SharedPtr<RURExtProcedure>();
    }

    RURExtCustomBehaviorProvider* RURExtSqlDataEngine::CreateCustomBehaviorProvider()
    {
        return new RURExtCustomBehaviorProvider(*m_statement->GetParentConnection());
    }

    SharedPtr<RURExtNativeResultSet> RURExtSqlDataEngine::CreateNativeResultSet(const vireo_wstring&,
                                                                                const std::vector<vireo_wstring>&)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    SharedPtr<RURExtNativeValueExpression> RURExtSqlDataEngine::CreateNativeValueExpression(
        const vireo_wstring&, const std::vector<vireo_wstring>&)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }
}
}

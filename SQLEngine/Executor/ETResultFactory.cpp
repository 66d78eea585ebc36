#include "SQLEngine/Executor/ETResultFactory.h"

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Executor/ETModifiedRowsResultFactory.h"
#include "SQLEngine/Executor/ETProcedureResultFactory.h"
#include "SQLEngine/Executor/ETResultSetFactory.h"
#include "SQLEngine/Executor/ETRowCountResultFactory.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const FACTORY_CHOICE_SITE = "Executor/ETResultFactory";

        // The data-access interface kind under which parameter arrays are
        // never aggregated.
        const vireo_int32 NON_AGGREGATING_DATA_ACCESS_API = 1;

        // The ODBC "no batch" answer of both parameter-array properties.
        const vireo_uint32 PARAM_ARRAY_NO_BATCH = 2;

        // Chooses the factory by the statement's kind; kinds that execution
        // cannot run are refused by their own visit.
        class ETResultFactoryHelper : public AENodeVisitor
        {
        public:
            ETResultFactoryHelper(RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                                  bool in_aggregateResultSets) :
                m_context(in_context),
                m_aggregateRowCounts(in_aggregateRowCounts),
                m_aggregateResultSets(in_aggregateResultSets)
            {
            }

            void VisitQuery(AEQuery* in_node) override
            {
                m_factory.Reset(
                    new ETResultSetFactory(*in_node, m_context, m_aggregateRowCounts, m_aggregateResultSets));
            }

            void VisitModifiedRows(AEModifiedRows* in_node) override
            {
                m_factory.Reset(new ETModifiedRowsResultFactory(*in_node, m_context, m_aggregateRowCounts,
                                                                m_aggregateResultSets));
            }

            void VisitProcedureCall(AEProcedureCall* in_node) override
            {
                m_factory.Reset(
                    new ETProcedureResultFactory(*in_node, m_context, m_aggregateRowCounts, m_aggregateResultSets));
            }

            void VisitAlterTable(AEAlterTable*) override
            {
                SE_THROW_INVALID_OPR("VisitAlterTable", FACTORY_CHOICE_SITE);
            }

            void VisitCreateView(AECreateView*) override
            {
                SE_THROW_INVALID_OPR("VisitCreateView", FACTORY_CHOICE_SITE);
            }

            void VisitDropView(AEDropView*) override
            {
                SE_THROW_INVALID_OPR("VisitDropView", FACTORY_CHOICE_SITE);
            }

            void VisitGrant(AEGrant*) override
            {
                SE_THROW_INVALID_OPR("VisitGrant", FACTORY_CHOICE_SITE);
            }

            void VisitRevoke(AERevoke*) override
            {
                SE_THROW_INVALID_OPR("VisitRevoke", FACTORY_CHOICE_SITE);
            }

            void VisitSetCatalog(AESetCatalog*) override
            {
                SE_THROW_INVALID_OPR("VisitSetCatalog", FACTORY_CHOICE_SITE);
            }

            void VisitSetSchema(AESetSchema*) override
            {
                SE_THROW_INVALID_OPR("VisitSetSchema", FACTORY_CHOICE_SITE);
            }

            // Every other statement counts rows; a node that is not one
            // refuses the down-cast.
            void DefaultVisit(AENode* in_node) override
            {
                AERowCountStatement* statement = in_node->GetAsStatement()->GetAsRowCountStatement();
                m_factory.Reset(
                    new ETRowCountResultFactory(*statement, m_context, m_aggregateRowCounts, m_aggregateResultSets));
            }

            AutoPtr<ETResultFactory> TakeFactory()
            {
                return std::move(m_factory);
            }

        private:
            AutoPtr<ETResultFactory> m_factory;
            RURExtExecutorContext& m_context;
            const bool m_aggregateRowCounts;
            const bool m_aggregateResultSets;
        };

        // The refused kinds are placeholders whose AcceptVisitor calls no
        // visit; they are handed to their visit by kind so that they are
        // refused by name rather than as a visit that built nothing.
        void VisitStatement(AEStatement& io_statement, ETResultFactoryHelper& io_helper)
        {
            switch (io_statement.GetNodeType())
            {
                case AE_NT_STMT_ALTERTABLE:
                    io_helper.VisitAlterTable(io_statement.GetAsAlterTable());
                    break;
                case AE_NT_STMT_CREATEVIEW:
                    io_helper.VisitCreateView(io_statement.GetAsCreateView());
                    break;
                case AE_NT_STMT_DROPVIEW:
                    io_helper.VisitDropView(io_statement.GetAsDropView());
                    break;
                case AE_NT_STMT_GRANT:
                    io_helper.VisitGrant(io_statement.GetAsGrant());
                    break;
                case AE_NT_STMT_REVOKE:
                    io_helper.VisitRevoke(io_statement.GetAsRevoke());
                    break;
                case AE_NT_STMT_SETCATALOG:
                    io_helper.VisitSetCatalog(io_statement.GetAsSetCatalog());
                    break;
                case AE_NT_STMT_SETSCHEMA:
                    io_helper.VisitSetSchema(io_statement.GetAsSetSchema());
                    break;
                default:
                    io_statement.AcceptVisitor(io_helper);
                    break;
            }
        }

        // The answer of a data engine that knows the columns of a result
        // and has no rows for it.
        class MetadataOnlyResultSet : public RUR::IResult
        {
        public:
            MetadataOnlyResultSet(AutoPtr<RUR::IColumns> in_columns, const RUR::ExecutedSQLInfo& in_info) :
                m_columns(std::move(in_columns)), m_executedSQLInfo(in_info)
            {
            }

            vireo_uint32 BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&) override
            {
                SE_THROW_INVALID_OPR("BulkFetch", FACTORY_CHOICE_SITE);
            }

            void CloseCursor() override
            {
            }

            void SetDataNeeded(vireo_uint16, bool) override
            {
            }

            bool GetDataNeeded(vireo_uint16) override
            {
                return true;
            }

            using RUR::IResult::RetrieveData;

            bool RetrieveData(vireo_uint16, SqlData*, vireo_int32, vireo_int32) override
            {
                SE_THROW_INVALID_OPR("RetrieveData", FACTORY_CHOICE_SITE);
            }

            void MarkCell(vireo_uint16) override
            {
            }

            RUR::ResultType GetResultType() override
            {
                return RUR::RESULT_SET;
            }

            bool HasRowCount() override
            {
                return false;
            }

            using RUR::IResult::GetRowCount;

            bool GetRowCount(vireo_uint64&) override
            {
                return false;
            }

            RUR::IColumns* GetSelectColumns() override
            {
                return m_columns.Get();
            }

            bool IsBulkFetchSupported(std::set<vireo_uint32>&) override
            {
                return false;
            }

            void SetCursorType(RUR::RURCursorType) override
            {
            }

            void SetFetchRowsetSize(vireo_uint32) override
            {
            }

            bool Move(RUR::RURDirection, vireo_int32) override
            {
                return false;
            }

            const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
            {
                return m_executedSQLInfo;
            }

        private:
            AutoPtr<RUR::IColumns> m_columns;
            const RUR::ExecutedSQLInfo m_executedSQLInfo;
        };
    }

    ETResultFactory::Execution::Execution(ETResultFactory& in_parentFactory, vireo_uint32 in_numParamSets) :
        m_parentFactory(in_parentFactory), m_numParamSets(in_numParamSets)
    {
        if (nullptr != in_parentFactory.m_currentExecution)
        {
            SE_THROW_INVALID_OPR("Execution", FACTORY_CHOICE_SITE);
        }
        in_parentFactory.m_currentExecution = this;
    }

    ETResultFactory::Execution::~Execution()
    {
        m_parentFactory.m_currentExecution = nullptr;
    }

    ETResultFactory::ETResultFactory(RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                                     bool in_aggregateResultSets) :
        m_context(in_context),
        m_numParamSets(0),
        m_aggregateRowCounts(in_aggregateRowCounts),
        m_aggregateResultSets(in_aggregateResultSets),
        m_hasExecuted(false),
        m_currentExecution(nullptr),
        m_bindingChangePending(false)
    {
    }

    ETResultFactory::~ETResultFactory()
    {
    }

    AutoPtr<RUR::IColumns> ETResultFactory::GetMetadataForPrepare()
    {
        return AutoPtr<RUR::IColumns>();
    }

    ETCompoundResultFactory* ETResultFactory::GetAsCompoundFactory()
    {
        return nullptr;
    }

    AutoPtr<ETResultFactory> ETResultFactory::Create(AEStatement* in_statement, RURExtExecutorContext* in_context)
    {
        VIREO_ASSERT_MSG(nullptr != in_statement, "%s", "in_statement");
        VIREO_ASSERT_MSG(nullptr != in_context, "%s", "in_context");
        RURExtDataEngineContext& dataEngineContext = *in_context->GetDataEngineContext();
        ETResultFactoryHelper helper(*in_context, ShouldAggregate(dataEngineContext, RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS),
                                     ShouldCoalesceResultsets(dataEngineContext));
        VisitStatement(*in_statement, helper);
        AutoPtr<ETResultFactory> factory = helper.TakeFactory();
        if (factory.IsNull())
        {
            SE_THROW_LOGIC_ERROR(FACTORY_CHOICE_SITE);
        }
        return factory;
    }

    AutoPtr<RUR::IResult> ETResultFactory::CreateMetadataOnlyResultSet(AutoPtr<RUR::IColumns> in_columns,
                                                                       const RUR::ExecutedSQLInfo& in_info)
    {
        if (in_columns.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_CHOICE_SITE);
        }
        return AutoPtr<RUR::IResult>(new MetadataOnlyResultSet(std::move(in_columns), in_info));
    }

    bool ETResultFactory::ShouldAggregate(RURExtDataEngineContext& in_context, RUR::RURConnPropertyKey in_key)
    {
        VIREO_ASSERT_MSG((RUR::RUR_CONN_PARAM_ARRAY_ROW_COUNTS == in_key) ||
                             (RUR::RUR_CONN_PARAM_ARRAY_SELECTS == in_key),
                         "Invalid enum value %lld", static_cast<long long>(in_key));
        if (NON_AGGREGATING_DATA_ACCESS_API == in_context.GetDataAccessApi())
        {
            return false;
        }
        return PARAM_ARRAY_NO_BATCH == in_context.GetProperty(in_key)->GetUInt32Value();
    }

    bool ETResultFactory::HasParameters() const
    {
        // The executor's own list: the data-engine context's serves one
        // Prepare only.
        return !m_context.GetStatementParameters().GetNonDefaultParameters().empty();
    }

    bool ETResultFactory::IsDirectExecute() const
    {
        return m_context.GetDataEngineContext()->GetDataEngine()->IsDirectExecute();
    }

    void ETResultFactory::SetDataNeededAll(AEStatement* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        for (AENamedRelationalExpr* relation : in_node->GetReferencedNamedRelations())
        {
            for (AEColumn* column : relation->GetReferencedColumns())
            {
                column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
            }
        }
        if (AE_NT_STMT_QUERY != in_node->GetNodeType())
        {
            return;
        }
        AEQueryOperation* operand = in_node->GetAsQuery()->GetOperand();
        if (AE_NT_RX_TABLE == operand->GetNodeType())
        {
            AERelationalExpr* table = operand->GetAsRelationalExpr();
            const vireo_uint16 columnCount = table->GetColumnCount();
            for (vireo_uint16 column = 0; column < columnCount; ++column)
            {
                table->SetDataNeeded(column, true);
            }
        }
    }

    void ETResultFactory::LogETree(ETNode* in_node) const
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        const AttributeData* logSwitch =
            m_context.GetDataEngineContext()->GetProperty(RUREXT_DATAENGINE_LOG_EXECUTION_TREE);
        if (logSwitch->GetWStringValue() != vireo_wstring(L"Y"))
        {
            return;
        }
        ETTreeLog log(vireo_wstring(L"ETree.log"));
        log.LogTrace("Vireo::SQLEngine", "ETResultFactory", "LogETree", "%s",
                     "ETree ==========================================================");
        log.DumpToLog(in_node);
    }
}
}

/*
 * Turns the tree of one DDL statement into the executable statement object that carries it out.
 * Materialize sends the node through AcceptVisitor, the matching Visit method stores its result in
 * m_etDdlStatement, and Materialize moves that result out to the caller. Creating or dropping an
 * index or a plain table only passes on what the node holds, together with the data engine
 * context. CREATE TABLE AS SELECT also materializes its query through the shared ETMaterializer
 * and derives the new table's columns from the query's, so the query has to exist before its
 * columns are read and may be moved into the statement only afterwards.
 */
#include "SQLEngine/Executor/Materializer/ETDdlMaterializer.h"

#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/TableConstraint.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The new table's column in_columnNum: the query column's type and
        // settings, under the name the statement gives it. A plain record is
        // copied, whatever kind the query's column keeps, since the store
        // reads only these fields.
        AutoPtr<RUR::IColumn> DdlTableColumnOf(const RUR::IColumn& in_queryColumn,
                                               const std::vector<vireo_wstring>& in_columnList,
                                               vireo_uint16 in_columnNum)
        {
            // Cloned because the new column takes ownership of its type, while the query column
            // keeps its own.
            AutoPtr<SqlTypeMetadata> type(in_queryColumn.GetMetadata()->Clone());
            const RUR::RURColumnMetadata* source = in_queryColumn.GetColumnMetadata();
            VIREO_ASSERT_MSG(nullptr != source, "%s", "source");
            // The collation is only needed to construct the record. The assignment then copies the
            // remaining settings too, and the name and m_unnamed are replaced below.
            AutoPtr<RUR::RURColumnMetadata> settings(new RUR::RURColumnMetadata(source->m_collation));
            *settings = *source;
            // Without a list the query's own column name is used; with one, the name is taken by
            // position. For CREATE TABLE t (a, b) AS SELECT x, y the column with number 1 has the
            // type of y and the name b.
            if (in_columnList.empty())
            {
                in_queryColumn.GetName(settings->m_name);
            }
            else
            {
                VIREO_ASSERT_MSG(in_columnNum < in_columnList.size(), "%s", "columnNum < columnList.size()");
                settings->m_name = in_columnList[in_columnNum];
            }
            // Worked out again from the final name, because the copied flag describes the query's
            // column: an expression without a name that the list calls "total" must not stay
            // marked as unnamed.
            settings->m_unnamed = settings->m_name.IsNull();
            return AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(settings)));
        }
    }

    // Only a reference is kept, so the materializer has to outlive this object.
    ETDdlMaterializer::ETDdlMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    ETDdlMaterializer::~ETDdlMaterializer()
    {
    }

    SharedPtr<ETStatement> ETDdlMaterializer::Materialize(AERowCountStatement& in_statement)
    {
        in_statement.AcceptVisitor(*this);
        // Catches a node whose visit built no statement, before a null pointer reaches the caller.
        VIREO_ASSERT_MSG(!m_etDdlStatement.IsNull(), "%s", "!m_etDdlStatement.IsNull()");
        return std::move(m_etDdlStatement);
    }

    void ETDdlMaterializer::VisitCreateIndex(AECreateIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The index description is passed on as the node holds it. No relational expression is
        // materialized, so no memory manager is needed.
        m_etDdlStatement = new ETCreateIndexStatement(in_node->GetName(), in_node->GetColumns(), in_node->GetType(),
                                                      in_node->IsUnique(), in_node->GetTable(),
                                                      m_materializer.GetExecutorContext()->GetDataEngineContext());
    }

    void ETDdlMaterializer::VisitCreateTable(AECreateTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etDdlStatement = new ETCreateTableStatement(m_materializer.GetExecutorContext()->GetDataEngineContext(),
                                                      in_node->GetTableSpecification());
    }

    void ETDdlMaterializer::VisitCreateTableAsSelect(AECreateTableAsSelect* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The query first: its joins register their memory while the root
        // scope is still open, before the memory manager closes it.
        AutoPtr<ETRelationalExpr> query = m_materializer.MaterializeRelationalExpr(in_node->GetOperand(), nullptr);
        ETMaterializerContext* context = m_materializer.GetMaterializerContext();
        VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
        AutoPtr<ETMemoryManager> memory = context->BuildETreeMemManager();
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const std::vector<vireo_wstring>& columnList = in_node->GetColumns();
        const vireo_uint16 numColumns = query->GetColumnCount();
        // An explicit list has to name each query column, or the lookup by position would run past
        // its end. An empty list passes because the names then come from the query.
        VIREO_ASSERT_MSG(columnList.empty() || (numColumns <= columnList.size()), "%s",
                         "columnList.empty() || (numColumns <= columnList.size())");
        for (vireo_uint16 columnNum = 0; columnNum < numColumns; ++columnNum)
        {
            columns->AddColumn(DdlTableColumnOf(*query->GetColumn(columnNum), columnList, columnNum));
        }
        // The specification's constructor asks for constraints, and this form of the statement
        // supplies none.
        AutoVector<TableConstraint> noConstraints;
        // Relinquish hands the finished column set over to an owner of the interface type, so
        // columns is empty from here on and must not be used again.
        SharedPtr<TableSpecification> specification(
            new TableSpecification(in_node->GetCatalogName(), in_node->GetSchemaName(), in_node->GetTableName(),
                                   noConstraints, AutoPtr<RUR::IColumns>(columns.Relinquish())));
        RURExtExecutorContext* executorContext = m_materializer.GetExecutorContext();
        // The query and the memory manager are moved into the statement, so this has to stay the
        // last use of both.
        m_etDdlStatement =
            new ETCreateTableAsSelectStatement(executorContext->GetDataEngineContext(), specification, std::move(query),
                                               std::move(memory), executorContext->IsCanceled());
    }

    void ETDdlMaterializer::VisitDropIndex(AEDropIndex* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        m_etDdlStatement = new ETDropIndexStatement(in_node->GetName(), in_node->GetTable(),
                                                    m_materializer.GetExecutorContext()->GetDataEngineContext());
    }

    void ETDdlMaterializer::VisitDropTable(AEDropTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The table is identified by catalog, schema and name and is not materialized as a
        // relation, unlike the target of a DML statement.
        m_etDdlStatement = new ETDropTableStatement(in_node->GetCatalog(), in_node->GetSchema(), in_node->GetTable(),
                                                    m_materializer.GetExecutorContext()->GetDataEngineContext());
    }
}
}

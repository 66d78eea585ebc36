/*
 * Builds the executable form of INSERT, INSERT of default values, searched DELETE, searched UPDATE
 * and upsert, each either plain or returning the rows it modified. The two Materialize overloads
 * for statements dispatch through the visitor; whether m_returnedColumns is null tells the Visit
 * methods which variant to build, and m_etDmlStatement carries the result to TakeStatement.
 * Target, values and condition are materialized before the memory manager is built, and the
 * condition only after the target has been offered its filters. On the way the code decides
 * whether rows must be read or checked before the first one is written.
 */
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"

#include <set>
#include <utility>
#include <vector>

#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETResultFactory.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaultsModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDeleteModifiedRows.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdateModifiedRows.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const DML_MATERIALIZER_SITE = "Executor/Materializer/ETDmlMaterializer";

        // RUR_CONN_CURSOR_SENSITIVITY of a data source whose open cursors
        // never see rows changed after they opened (SQL_INSENSITIVE).
        const vireo_unsigned_native DML_INSENSITIVE_CURSORS = 1;

        // Only a plain or cached table takes rows as INSERT writes them.
        bool IsTable(ETRelationalExpr* in_relExpr)
        {
            if (nullptr == in_relExpr)
            {
                SE_THROW_INVALID_ARG(DML_MATERIALIZER_SITE);
            }
            const ETNodeType type = in_relExpr->GetNodeType();
            return (ET_NT_TABLE == type) || (ET_NT_CACHED_TABLE == type);
        }

        // Describes the target's columns from the AETable, so it does not depend on whether the
        // executable table has already been moved into a statement. Ownership passes from the
        // concrete column set to the interface pointer.
        AutoPtr<RUR::IColumns> DmlTargetColumnsOf(AETable& in_table)
        {
            return AutoPtr<RUR::IColumns>(in_table.CreateResultSetColumns().Relinquish());
        }

        // Built once everything that registers a memory consumer stands:
        // source, SET values and residual condition, so that a join inside
        // any of them is in the statement's scope tree.
        AutoPtr<ETMemoryManager> DmlMemoryManager(ETMaterializer& in_materializer)
        {
            ETMaterializerContext* context = in_materializer.GetMaterializerContext();
            VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
            return context->BuildETreeMemManager();
        }

        const RURExtDataEngineContext& DmlDataEngineOf(ETMaterializer& in_materializer)
        {
            return *in_materializer.GetExecutorContext()->GetDataEngineContext();
        }

        // Whether a SET value reads a column of the row it changes.
        bool SetValuesReadRow(AETable& in_table, AESetClauseList& in_clauses)
        {
            for (vireo_uint32 i = 0; i < in_clauses.GetChildCount(); ++i)
            {
                AESetClause* clause = in_clauses.GetChild(i)->GetAsSetClause();
                VIREO_ASSERT_MSG(nullptr != clause, "%s", "clause");
                // The walk covers the value's whole tree, so a column nested in a larger
                // expression counts as well: SET a = a + 1 gives true, SET a = 1 gives false.
                for (AETreeWalker walker(clause->GetRightOperand()); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    // The table is compared by address and not by name. A column that belongs to
                    // another AETable object does not count here, even if both stand for the same
                    // stored table.
                    if ((AE_NT_VX_COLUMN == node->GetNodeType()) &&
                        (&in_table == node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr()))
                    {
                        return true;
                    }
                }
            }
            return false;
        }

        // Whether the engine evaluates a condition of its own for each row:
        // one the data engine did not take whole.
        bool HasResidue(ETBooleanExpr& in_condition)
        {
            // A condition with nothing left to test is represented by the TRUE node, which cannot
            // fail on a row. Any other node is work for each row.
            return ET_NT_BOOLEAN_TRUE != in_condition.GetNodeType();
        }

        // Whether a SET value is one value for the whole statement: made
        // only of literals, parameters, NULL, DEFAULT and the arithmetic and
        // casts over them, so that it fails on the first row or on none.
        bool IsStatementConstant(AEValueExpr* in_value)
        {
            for (AETreeWalker walker(in_value); walker.HasMore();)
            {
                switch (walker.GetNext()->GetNodeType())
                {
                    case AE_NT_VX_LITERAL:
                    case AE_NT_VX_INTERVALLITERAL:
                    case AE_NT_VX_NULL:
                    case AE_NT_VX_DEFAULT:
                    case AE_NT_VX_PARAMETER:
                    case AE_NT_VX_ADD:
                    case AE_NT_VX_SUBTRACT:
                    case AE_NT_VX_MULTIPLY:
                    // Division and casts can fail, but over constant operands they fail alike for
                    // each row: SET a = 1 / 0 stops at the first row, before anything has been
                    // changed.
                    case AE_NT_VX_DIVIDE:
                    case AE_NT_VX_NEGATE:
                    case AE_NT_VX_CAST_FN:
                        break;
                    default:
                        // Anything not listed counts as varying, for example a column, a subquery
                        // or another function. That is the cautious answer: UpdateReading then
                        // asks for the rows to be collected first. A node type wrongly added to
                        // the list could let a later row fail after earlier ones were changed.
                        return false;
                }
            }
            return true;
        }

        // Whether the INSERT source may give more than one row: any query,
        // or VALUES of several rows.
        bool MayGiveRows(AERelationalExpr& in_source)
        {
            // VALUES (1) gives false and VALUES (1), (2) gives true. A query gives true even if it
            // happens to return a single row, since its row count is not known while the statement
            // is being built.
            return (AE_NT_RX_INSERTIONTABLE != in_source.GetNodeType()) ||
                   (1 < in_source.GetAsInsertionTable()->GetChildCount());
        }

        // What a searched UPDATE reads of its target: the table (in the
        // condition or a SET value), the row itself, or values that may
        // differ from row to row.
        ETDMLBatch::TargetReading UpdateReading(ETMaterializer& in_materializer, AETable& in_table,
                                                AESetClauseList& in_clauses, AEBooleanExpr& in_condition)
        {
            ETDMLBatch::TargetReading reading;
            // If the condition already reads the table, the answer is settled and the loop below
            // does not run at all.
            reading.m_collectFirst = in_table.IsReadBelow(&in_condition);
            // Stops at the first clause that settles the question. For SET a = 1, b = c + 1 the
            // first clause leaves the flag false and the second sets it, because c is not a
            // statement constant.
            for (vireo_uint32 i = 0; (i < in_clauses.GetChildCount()) && !reading.m_collectFirst; ++i)
            {
                AESetClause* clause = in_clauses.GetChild(i)->GetAsSetClause();
                VIREO_ASSERT_MSG(nullptr != clause, "%s", "clause");
                reading.m_collectFirst = in_table.IsReadBelow(clause->GetRightOperand()) ||
                                         !IsStatementConstant(clause->GetRightOperand());
            }
            // Asked separately over the clauses, because the loop above may have stopped, or never
            // started, before reaching the one that reads the row.
            reading.m_valuesReadRow = SetValuesReadRow(in_table, in_clauses);
            reading.m_context = in_materializer.GetExecutorContext();
            return reading;
        }
    }

    ETDmlMaterializer::ETDmlMaterializer(ETMaterializer& in_materializer) :
        m_materializer(in_materializer), m_returnedColumns(nullptr)
    {
    }

    ETDmlMaterializer::~ETDmlMaterializer()
    {
    }

    SharedPtr<ETStatement> ETDmlMaterializer::Materialize(AERowCountStatement& in_statement)
    {
        // The Visit methods would build the returning variant if this were set, so the plain form
        // insists on null.
        VIREO_ASSERT_MSG(nullptr == m_returnedColumns, "%s", "!m_returnedColumns");
        in_statement.AcceptVisitor(*this);
        return TakeStatement();
    }

    SharedPtr<ETStatement> ETDmlMaterializer::Materialize(AEModifiedRows& in_statement)
    {
        VIREO_ASSERT_MSG(nullptr == m_returnedColumns, "%s", "!m_returnedColumns");
        // Has to be set before the dispatch: the visitor interface passes only the node, so the
        // Visit methods can learn of the returned columns through this member alone. The right
        // operand is the DML statement itself.
        m_returnedColumns = in_statement.GetLeftOperand();
        VIREO_ASSERT_MSG(nullptr != m_returnedColumns, "%s", "m_returnedColumns");
        try
        {
            in_statement.GetRightOperand()->AcceptVisitor(*this);
        }
        catch (...)
        {
            // After a failure the instance goes back to the plain state, so the assertions on
            // m_returnedColumns hold again for a later call.
            m_returnedColumns = nullptr;
            throw;
        }
        // Left set: the instance has served its statement, and a SET clause
        // asked of it afterwards fails the assertion.
        return TakeStatement();
    }

    // Builds one assignment of a SET list: the value is materialized, adapted to the type of the
    // column that stores it, and paired with that column's number.
    SharedPtr<ETSetClause> ETDmlMaterializer::Materialize(AESetClause& in_clause)
    {
        // A SET clause cannot be asked of an instance that is in the middle of a returning
        // statement or has completed one, because both leave m_returnedColumns set.
        VIREO_ASSERT_MSG(nullptr == m_returnedColumns, "%s", "!m_returnedColumns");
        AEValueExpr* aeValue = in_clause.GetRightOperand();
        AEColumn* column = in_clause.GetLeftOperand();
        SharedPtr<ETValueExpr> value = m_materializer.MaterializeValueExpr(aeValue);
        // The target type is that of the column, not of the value. The value is passed as a
        // variable that the call can replace with a converting node around it, so the clause has
        // to be built from it afterwards.
        ETMaterializerUtils::AddStoreConversionNode(aeValue, *column->GetMetadata(), value,
                                                    m_materializer.GetExecutorContext()->GetWarningListener(), true,
                                                    m_materializer.GetConnection());
        return SharedPtr<ETSetClause>(new ETSetClause(column->GetColumnNum(), value));
    }

    // Asked only when a returning variant is built; the plain statements have no rows to give
    // back.
    bool ETDmlMaterializer::ShouldCoalesceResultsets() const
    {
        return ETResultFactory::ShouldCoalesceResultsets(*m_materializer.GetExecutorContext()->GetDataEngineContext());
    }

    SharedPtr<ETStatement> ETDmlMaterializer::TakeStatement()
    {
        // Catches a node whose visit built no statement. The move afterwards hands the member's
        // own reference to the caller.
        VIREO_ASSERT_MSG(!m_etDmlStatement.IsNull(), "%s", "!m_etDmlStatement.IsNull()");
        return std::move(m_etDmlStatement);
    }

    // Materializes the table without a push-down container, since an INSERT has no condition to
    // offer to it.
    AutoPtr<ETTable> ETDmlMaterializer::MaterializeInsertTarget(AETable& in_table)
    {
        AutoPtr<ETRelationalExpr> relExpr = m_materializer.MaterializeRelationalExpr(&in_table, nullptr);
        relExpr->SetCanReopenAfterClose();
        // Checked before the pointer is narrowed to ETTable, the type that the insert statements
        // take as their target.
        VIREO_ASSERT_MSG(IsTable(relExpr.Get()), "%s", "IsTable(relExpr)");
        ETTable* table = relExpr->GetAsTable();
        // Ownership changes hands here. The typed pointer has to be fetched first, because relExpr
        // is empty after Relinquish, and without that call two owners would delete the same table.
        relExpr.Relinquish();
        return AutoPtr<ETTable>(table);
    }

    // Gives the rows to insert, already converted to the target's column types. out_checksFirst
    // tells the caller that there may be several rows, so that a bad later row is found before the
    // first one is inserted.
    AutoPtr<ETRelationalExpr> ETDmlMaterializer::MaterializeInsertValues(AEInsert* in_node,
                                                                         bool& out_checksFirst)
    {
        AERelationalExpr* aeSource = in_node->GetRightOperand();
        AutoPtr<ETRelationalExpr> source = m_materializer.MaterializeRelationalExpr(aeSource, nullptr);
        std::vector<const SqlTypeMetadata*> expected;
        AEValueList* named = in_node->GetInsertColumns();
        // A missing list and an empty one mean the same: values for all of the table's columns, in
        // table order. For INSERT INTO t (c, a) the expected types are those of c and then a,
        // matching the order of the source's columns.
        if ((nullptr != named) && (0 != named->GetChildCount()))
        {
            for (vireo_uint32 i = 0; i < named->GetChildCount(); ++i)
            {
                expected.push_back(named->GetValueExpr(i)->GetMetadata());
            }
        }
        else
        {
            AETable* table = in_node->GetLeftOperand();
            for (vireo_uint16 i = 0; i < table->GetColumnCount(); ++i)
            {
                expected.push_back(table->GetColumn(i)->GetMetadata());
            }
        }
        out_checksFirst = MayGiveRows(*aeSource);
        // Compared whole: on x86_64 the value is 64 bits wide.
        const vireo_unsigned_native sensitivity =
            DmlDataEngineOf(m_materializer).GetProperty(RUR::RUR_CONN_CURSOR_SENSITIVITY)->GetUIntNativeValue();
        // VALUES rows are read again as they are; a query's rows are read
        // once into the cache, whose rows are then checked and inserted.
        const bool cachesToCheck = out_checksFirst && (AE_NT_RX_INSERTIONTABLE != aeSource->GetNodeType());
        // A source that is not VALUES has out_checksFirst set and is therefore cached in each
        // case, so the test of cursor sensitivity and IsRecursive decides only for VALUES. VALUES
        // (1), (2) is not cached for checking; it is cached only if the statement is recursive and
        // the data source does not report insensitive cursors.
        if (((DML_INSENSITIVE_CURSORS != sensitivity) && in_node->IsRecursive()) || cachesToCheck)
        {
            // Every source row is read on the cache's first pass, before the
            // first insert, so the statement never reads its own rows back.
            source = ETMaterializerUtils::CacheRelation(
                m_materializer, std::move(source), AutoPtr<RUR::IColumns>(aeSource->CreateResultSetColumns().Relinquish()));
        }
        // Added after the cache, so the conversion sits on top of it. The cache is described by
        // the source's own columns and has to hold rows in the source's types; converting below it
        // would make the two disagree.
        ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const>(expected.data(), expected.size()),
                                               aeSource, source,
                                               m_materializer.GetExecutorContext()->GetWarningListener(), true,
                                               m_materializer.GetConnection());
        return source;
    }

    // Materializes the table to be changed and offers it the condition on the way. The container
    // is filled with pointers to the filters in io_filters, so the caller has to keep both until
    // MaterializeCondition has read the outcome.
    AutoPtr<ETUpdatableRelationalExpr> ETDmlMaterializer::MaterializeSearchedTarget(AETable& in_table,
                                                                                   AEBooleanExpr& in_condition,
                                                                                   ETPushDownContainer& io_container,
                                                                                   AutoVector<IPushDownFilter>& io_filters)
    {
        // The condition is offered as separate filters so that some can be taken and others
        // refused, each one recording its own outcome.
        ETMaterializerUtils::SplitFilterForPushDown(&in_condition, io_filters);
        for (size_t i = 0; i < io_filters.size(); ++i)
        {
            io_container.AddFilter(io_filters[i]);
        }
        // The filters must all be in the container before this call, as it is here that they are
        // offered. WasPushedDown tells nothing useful earlier.
        AutoPtr<ETRelationalExpr> relExpr = m_materializer.MaterializeRelationalExpr(&in_table, &io_container);
        relExpr->SetCanReopenAfterClose();
        VIREO_ASSERT_MSG(relExpr->IsUpdatableRelationalExpr(), "%s", "relExpr->IsUpdatableRelationalExpr()");
        ETUpdatableRelationalExpr* target = relExpr->GetAsUpdatableRelationalExpr();
        // The same handover as for an insert target: fetch the typed pointer, then release the old
        // owner, then wrap the pointer again.
        relExpr.Relinquish();
        return AutoPtr<ETUpdatableRelationalExpr>(target);
    }

    // Builds what is left of the condition for the engine to test. If WHERE a = 1 AND f(b) = 2 is
    // split in two and only a = 1 is taken, refused holds f(b) = 2 and the result has to test just
    // that.
    AutoPtr<ETBooleanExpr> ETDmlMaterializer::MaterializeCondition(AEBooleanExpr& in_condition,
                                                                   ETPushDownContainer& in_container)
    {
        std::set<AEBooleanExpr*> refused;
        for (IPushDownFilter* filter : in_container.GetFilters())
        {
            // A refused filter missing from the set would be tested by nobody, and the statement
            // would change rows that its condition excludes. Nodes are recognised by address, so
            // the set has to hold the nodes of in_condition itself.
            if (!filter->WasPushedDown())
            {
                refused.insert(filter->GetFilter());
            }
        }
        return m_materializer.MaterializeBooleanExpr(&in_condition, refused);
    }

    void ETDmlMaterializer::VisitInsert(AEInsert* in_node)
    {
        AutoPtr<ETTable> table = MaterializeInsertTarget(*in_node->GetLeftOperand());
        AutoPtr<ETValueList> insertColumns;
        AEValueList* named = in_node->GetInsertColumns();
        // Without a column list insertColumns stays null, and the statement receives null in its
        // place. MaterializeInsertValues makes the same test, and the two must agree, or the
        // values would be converted for other columns than those they go to.
        if ((nullptr != named) && (0 != named->GetChildCount()))
        {
            insertColumns = m_materializer.MaterializeValueList(named);
        }
        bool checksFirst = false;
        AutoPtr<ETRelationalExpr> source = MaterializeInsertValues(in_node, checksFirst);
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        AutoPtr<RUR::IColumns> columns = DmlTargetColumnsOf(*in_node->GetLeftOperand());
        // Bound by reference because an atomic cannot be copied.
        const std::atomic<bool>& canceled = m_materializer.GetExecutorContext()->IsCanceled();
        // Both variants take the same parts. The returning one needs the list of returned columns
        // and the coalescing choice in addition.
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETInsert(std::move(table), std::move(columns), std::move(insertColumns),
                                            std::move(source), std::move(memory), canceled, checksFirst);
            return;
        }
        m_etDmlStatement = new ETInsertModifiedRows(std::move(table), std::move(columns), std::move(insertColumns),
                                                    std::move(source), std::move(memory), canceled,
                                                    *m_returnedColumns, ShouldCoalesceResultsets(),
                                                    checksFirst);
    }

    void ETDmlMaterializer::VisitInsertDefaults(AEInsertDefaults* in_node)
    {
        // There is no source, SET value or condition here, so the target is all that has to be
        // materialized, and no memory manager is built for either variant.
        AutoPtr<ETTable> table = MaterializeInsertTarget(*in_node->GetOperand());
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETInsertDefaults(std::move(table));
            return;
        }
        m_etDmlStatement =
            new ETInsertDefaultsModifiedRows(std::move(table), *m_returnedColumns, ShouldCoalesceResultsets());
    }

    void ETDmlMaterializer::VisitSearchedDelete(AESearchedDelete* in_node)
    {
        AEBooleanExpr& where = *in_node->GetRightOperand();
        // The container and the filters serve only while the statement is being built: the target
        // fills in their outcome, the condition reads it, and both go away when this method ends.
        ETPushDownContainer container(nullptr);
        AutoVector<IPushDownFilter> filters;
        AutoPtr<ETUpdatableRelationalExpr> target = MaterializeSearchedTarget(*in_node->GetLeftOperand(), where, container, filters);
        // Must follow the target, since only then is it known which filters were refused.
        AutoPtr<ETBooleanExpr> condition = MaterializeCondition(where, container);
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        // A condition that reads the target sees it as it was before the
        // first row goes; one that may fail on a later row is evaluated for
        // every row before the first goes.
        ETDMLBatch::TargetReading reading;
        // DELETE FROM t WHERE a = 1 with the filter taken whole gives false, unless IsReadBelow
        // reports a read of the table. If the filter is refused, a test is left for each row and
        // the result is true. The condition is inspected here because it is moved into the
        // statement below.
        reading.m_collectFirst = in_node->GetLeftOperand()->IsReadBelow(&where) || HasResidue(*condition);
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement =
                new ETSearchedDelete(std::move(target), std::move(condition), std::move(memory), reading);
            return;
        }
        m_etDmlStatement = new ETSearchedDeleteModifiedRows(std::move(target), std::move(condition), std::move(memory),
                                                            *m_returnedColumns, ShouldCoalesceResultsets(), reading);
    }

    void ETDmlMaterializer::VisitSearchedUpdate(AESearchedUpdate* in_node)
    {
        // The operands are the table, the SET list and the condition, in this order. The node
        // itself goes along only so that its type can tell an update from an upsert.
        MaterializeETSearchedUpdate(*in_node, *in_node->GetFirstOperand(), *in_node->GetSecondOperand(),
                                    *in_node->GetThirdOperand());
    }

    void ETDmlMaterializer::VisitSearchedUpsert(AESearchedUpsert* in_node)
    {
        // An upsert has the same three operands as an update and takes the same path.
        MaterializeETSearchedUpdate(*in_node, *in_node->GetFirstOperand(), *in_node->GetSecondOperand(),
                                    *in_node->GetThirdOperand());
    }

    // Shared by update and upsert, which differ here in two points: the check that an upsert's SET
    // values do not read the row, and the isUpsert flag passed to the statement.
    void ETDmlMaterializer::MaterializeETSearchedUpdate(AERowCountStatement& in_node, AETable& in_table,
                                                        AESetClauseList& in_clauses, AEBooleanExpr& in_condition)
    {
        const AENodeType type = in_node.GetNodeType();
        VIREO_ASSERT_MSG((AE_NT_STMT_SEARCHEDUPDATE == type) || (AE_NT_STMT_SEARCHEDUPSERT == type), "%s",
                         "(AE_NT_STMT_SEARCHEDUPDATE == type) || (AE_NT_STMT_SEARCHEDUPSERT == type)");
        const bool isUpsert = (AE_NT_STMT_SEARCHEDUPSERT == type);
        ETPushDownContainer container(nullptr);
        AutoVector<IPushDownFilter> filters;
        AutoPtr<ETUpdatableRelationalExpr> target = MaterializeSearchedTarget(in_table, in_condition, container, filters);
        // An upsert writes the row it does not find from its SET values, so
        // they may not read the row.
        if (isUpsert && SetValuesReadRow(in_table, in_clauses))
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_UPSERT_VALUE_EXPR_REFERENCES_TABLE)));
        }
        // Judged from the statement tree alone. Whether a condition is left for the engine is not
        // known yet and is added below.
        ETDMLBatch::TargetReading reading = UpdateReading(m_materializer, in_table, in_clauses, in_condition);
        AutoPtr<ETSetClauseList> clauses = m_materializer.MaterializeSetClauseList(&in_clauses);
        AutoPtr<ETBooleanExpr> condition = MaterializeCondition(in_condition, container);
        // This can only turn the flag on. UPDATE t SET a = 1 WHERE b = 2 needs no collecting if
        // the filter was taken whole, but does if it was refused, since the test could then fail
        // on a later row after earlier ones were changed.
        reading.m_collectFirst = reading.m_collectFirst || HasResidue(*condition);
        // Comes after both the SET values and the condition, because a subquery in either may
        // contain a join that registers memory.
        AutoPtr<ETMemoryManager> memory = DmlMemoryManager(m_materializer);
        AutoPtr<RUR::IColumns> columns = DmlTargetColumnsOf(in_table);
        if (nullptr == m_returnedColumns)
        {
            m_etDmlStatement = new ETSearchedUpdate(std::move(target), std::move(columns), std::move(clauses),
                                                    std::move(condition), std::move(memory), isUpsert, reading);
            return;
        }
        // Receives the same parts and the same reading as the plain form, so returning rows does
        // not alter when the target's rows are collected.
        m_etDmlStatement = new ETSearchedUpdateModifiedRows(std::move(target), std::move(columns), std::move(clauses),
                                                            std::move(condition), std::move(memory),
                                                            *m_returnedColumns, ShouldCoalesceResultsets(), isUpsert,
                                                            reading);
    }
}
}

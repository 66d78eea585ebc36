/*
 * Turns the parse tree of a DELETE, INSERT, UPDATE, UPSERT, MERGE or return-escape clause into the
 * matching AE statement node, which is left in m_nodePtr. The visitor picks a build method by node
 * type; the methods for the plain statements check for read-only, test the shape of the parse
 * node, open a read-write scope, resolve the target table in it and then build columns, values and
 * condition. Order matters, because names resolve against what the scope holds at that moment and
 * the finished parts are moved into the statement node last. The return-escape path reuses the
 * INSERT, UPDATE and DELETE methods, reaches their scope through a callback and wraps the
 * statement they built.
 */
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"

#include <set>
#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AEInsertionTableBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEMerge.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "Support/AttributeData.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Variant.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    // Location text handed to the exception macros, so that an invalid parse tree or AE tree
    // raised here can be traced to this builder.
    const char* const DML_BUILDER_FILE = "AEBuilder/Statement/AEDmlStatementBuilder";

    // The listed insert columns as column references of in_queryScope; an
    // absent list gives an empty one. Repeats are left to the statement.
    AutoPtr<Vireo::SQLEngine::AEValueList> BuildColumnList(Vireo::SQLEngine::PSParseNode& in_columnNameList,
                                                           const SharedPtr<Vireo::SQLEngine::AEQueryScope>& in_scope)
    {
        using namespace Vireo::SQLEngine;
        AutoPtr<AEValueList> columns(new AEValueList());
        // A null parse node means the statement named no columns. The result is an empty list, not
        // a null pointer, so callers can ask for its child count at once; BuildInsert reads a
        // count of 0 as "no list given".
        if (PS_DT_NULL == in_columnNameList.GetDataType())
        {
            return columns;
        }
        VIREO_ASSERT(PS_NT_COLUMN_NAME_LIST == in_columnNameList.GetNonTerminalType());
        const vireo_uint32 count = in_columnNameList.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* name = in_columnNameList.GetChild(i);
            // Only plain identifiers are accepted as names. A bad entry throws in mid-loop, and
            // the AutoPtr then frees the columns already collected.
            if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()))
            {
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
            }
            columns->AddNode(AEColumnBuilder(in_scope).Build(name));
        }
        return columns;
    }

    // The escape character and identifier quote of the best-row-identifier
    // request.
    const Vireo::Support::vireo_wstring g_escapeChar(L"\\");
    const Vireo::Support::vireo_wstring g_quoteChar(L"\"");

    // A return-escape mask is held when all its bits are set.
    bool IsReturnEscapeMaskHeld(vireo_uint32 in_supported, vireo_uint32 in_mask)
    {
        // Comparing with the whole mask, not with zero, is what demands every bit: with
        // in_supported 5, mask 4 is held (5 & 4 = 4), but mask 3 is not (5 & 3 = 1).
        return in_mask == (in_supported & in_mask);
    }

    // DEFAULT VALUES: a childless flag node standing in for the insert list.
    bool IsDefaultValuesList(Vireo::SQLEngine::PSParseNode& in_insertList)
    {
        using namespace Vireo::SQLEngine;
        // The data type is tested before GetFlagValue, so the flag is read only from a node that
        // is a flag. An ordinary insert list has two children and fails on the first test.
        return (0 == in_insertList.GetChildCount()) && (PS_DT_FLAG == in_insertList.GetDataType()) &&
               (PS_FLAG_DEFAULT == in_insertList.GetFlagValue());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEDmlStatementBuilder::AEDmlStatementBuilder(RURExtSqlDataEngine* in_dataEngine) :
        AEStatementBuilderBase(in_dataEngine)
    {
    }

    AEDmlStatementBuilder::~AEDmlStatementBuilder()
    {
    }

    // Dispatches on the node type. The plain statements get a null scope callback, since only a
    // return-escape clause needs the target scope afterwards. BuildUpsert and BuildMerge take no
    // callback at all, because BuildModifiedRows accepts just INSERT, UPDATE and DELETE as inner
    // statements.
    void AEDmlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_DELETE_STATEMENT_SEARCHED:
                BuildDelete(*in_node, nullptr);
                break;
            case PS_NT_INSERT_STATEMENT:
                BuildInsert(*in_node, nullptr);
                break;
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
                BuildUpdate(*in_node, nullptr);
                break;
            case PS_NT_UPSERT_STATEMENT_SEARCHED:
                BuildUpsert(in_node);
                break;
            case PS_NT_MERGE_STATEMENT:
                BuildMerge(*in_node);
                break;
            case PS_NT_RETURN_ESCAPE:
                BuildModifiedRows(*in_node);
                break;
            default:
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        // Each build method must leave its statement in m_nodePtr; the default case throws and
        // never gets here.
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    // Child 0 is the table name and child 1 the WHERE clause. Child 1 is left out of the shape
    // test because a null node there is legal: BuildCondition turns it into a condition that is
    // true for every row.
    void AEDmlStatementBuilder::BuildDelete(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope)
    {
        VIREO_ASSERT(PS_NT_DELETE_STATEMENT_SEARCHED == in_node.GetNonTerminalType());
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), SE_DELETE_STR);
        if ((2 != in_node.GetChildCount()) || IsNull(in_node.GetChild(0)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        SharedPtr<AEQueryScope> targetScope = CreateTopScope(TABLE_OPEN_READ_WRITE);
        AutoPtr<AETable> table = BuildNamedTable(in_node, targetScope, false);
        AutoPtr<AEBooleanExpr> condition = BuildCondition(in_node.GetChild(1), targetScope);
        // The table has to be marked while this method still holds it, as the next step moves it
        // into the statement node.
        table->SetIsDelete();
        m_nodePtr.Reset(new AESearchedDelete(std::move(table), std::move(condition)));
        // The scope is a local of this method, so the callback is the caller's one chance to
        // resolve further names against the target table. It runs last, when the table has been
        // resolved and the statement stored.
        if (nullptr != in_useScope)
        {
            in_useScope->Use(targetScope);
        }
    }

    // Builds one of two nodes: AEInsertDefaults for DEFAULT VALUES, otherwise AEInsert with
    // target, column list and source. The target and the source get separate scopes, and the
    // callback, if there is one, receives the target's.
    void AEDmlStatementBuilder::BuildInsert(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope)
    {
        VIREO_ASSERT(PS_NT_INSERT_STATEMENT == in_node.GetNonTerminalType());
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), SE_INSERT_STR);
        if ((2 != in_node.GetChildCount()) || IsNull(in_node.GetChild(0)) || IsNull(in_node.GetChild(1)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        SharedPtr<AEQueryScope> targetScope = CreateTopScope(TABLE_OPEN_READ_WRITE);
        AutoPtr<AETable> table = BuildNamedTable(in_node, targetScope, false);
        PSParseNode& insertList = *in_node.GetChild(1);
        // This test precedes the one for DEFAULT VALUES, so the childless flag node must carry the
        // insert-list type as well.
        if (PS_NT_INSERT_LIST != insertList.GetNonTerminalType())
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        if (IsDefaultValuesList(insertList))
        {
            m_nodePtr.Reset(new AEInsertDefaults(std::move(table)));
        }
        else
        {
            // The children are compared with nullptr and not passed to IsNull, because a null
            // parse node as child 0 is valid: it says that no column list was written, and
            // BuildColumnList makes an empty list of it.
            if ((2 != insertList.GetChildCount()) || (nullptr == insertList.GetChild(0)) ||
                (nullptr == insertList.GetChild(1)))
            {
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
            }
            AutoPtr<AEValueList> insertColumns = BuildColumnList(*insertList.GetChild(0), targetScope);

            AutoPtr<RUR::RURResultSetColumns> targetColumns;
            const vireo_uint32 listed = insertColumns->GetChildCount();
            // Without a column list the row source is described by the result set columns of the
            // whole table. With one, only the listed columns are asked for.
            if (0 == listed)
            {
                targetColumns = table->CreateResultSetColumns();
            }
            else
            {
                std::vector<vireo_uint16> numbers;
                numbers.reserve(listed);
                for (vireo_uint32 i = 0; i < listed; ++i)
                {
                    // Column numbers are gathered in the order written, not sorted, so that values
                    // pair up with names by position: an INSERT that lists column 2 and then
                    // column 0 passes {2, 0}.
                    numbers.push_back(insertColumns->GetChild(i)->GetAsValueExpr()->GetAsColumn()->GetColumnNum());
                }
                targetColumns = table->CreateResultSetColumns(numbers);
            }

            // The source sees no table of the statement: it cannot read the
            // target's columns.
            SharedPtr<AEQueryScope> sourceScope = CreateTopScope(TABLE_OPEN_READ_ONLY);
            PSParseNode* sourceNode = insertList.GetChild(1);
            AutoPtr<AERelationalExpr> source;
            // A VALUES list needs the target's column metadata while it is built, so it goes to
            // the insertion table builder. Any other source is built as a relational expression,
            // without that metadata.
            if ((PS_DT_PARENT == sourceNode->GetDataType()) &&
                (PS_NT_TABLE_VALUE_LIST == sourceNode->GetNonTerminalType()))
            {
                // Ownership of the column metadata passes to the builder here, and targetColumns
                // is empty afterwards. In the other branch it stays with targetColumns and is
                // freed at the end of the block.
                AEInsertionTableBuilder rowsBuilder(sourceScope,
                                                    AutoPtr<RUR::IColumns>(targetColumns.Relinquish()));
                source.Reset(rowsBuilder.Build(sourceNode).Relinquish());
            }
            else
            {
                AERelationalExprBuilder queryBuilder(sourceScope, true);
                source = queryBuilder.Build(sourceNode);
            }
            VIREO_ASSERT(!source.IsNull());
            m_nodePtr.Reset(new AEInsert(std::move(table), std::move(insertColumns), std::move(source),
                                         GetDataEngine()->GetContext()));
        }
        if (nullptr != in_useScope)
        {
            in_useScope->Use(targetScope);
        }
    }

    // Children are the table name, the SET list and the WHERE clause. Only the WHERE may be a null
    // node, which is why it is missing from the shape test; BuildCondition deals with it.
    void AEDmlStatementBuilder::BuildUpdate(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope)
    {
        VIREO_ASSERT(PS_NT_UPDATE_STATEMENT_SEARCHED == in_node.GetNonTerminalType());
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), SE_UPDATE_STR);
        if ((3 != in_node.GetChildCount()) || IsNull(in_node.GetChild(0)) || IsNull(in_node.GetChild(1)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        SharedPtr<AEQueryScope> targetScope = CreateTopScope(TABLE_OPEN_READ_WRITE);
        AutoPtr<AETable> table = BuildNamedTable(in_node, targetScope, false);
        // Before the WHERE: the SET values belong to no clause, so an
        // aggregate among them is not taken for one in the WHERE.
        AutoPtr<AESetClauseList> setClauses = BuildSetClauseList(*in_node.GetChild(1), targetScope, targetScope);
        AutoPtr<AEBooleanExpr> condition = BuildCondition(in_node.GetChild(2), targetScope);

        table->SetIsUpdate();
        // The column numbers must be read before the next statement moves setClauses away. They
        // tell the table which of its columns this UPDATE writes.
        table->SetUpdatedColumnIndexes(GetSetColumnNumbers(*setClauses));
        m_nodePtr.Reset(new AESearchedUpdate(std::move(table), std::move(setClauses), std::move(condition)));
        if (nullptr != in_useScope)
        {
            in_useScope->Use(targetScope);
        }
    }

    // Children are the target table, its correlation name, the source table reference, the ON
    // condition and the WHEN clauses. The target enters the scope first, then the source, and the
    // ON condition is built when both are visible.
    void AEDmlStatementBuilder::BuildMerge(PSNonTerminalParseNode& in_node)
    {
        VIREO_ASSERT(PS_NT_MERGE_STATEMENT == in_node.GetNonTerminalType());
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), SE_MERGE_STR);
        if (5 != in_node.GetChildCount())
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        // Child 1 is skipped on purpose: it is the correlation name, which may be a null node.
        // BuildTargetTable handles both cases.
        for (vireo_uint32 i : { 0u, 2u, 3u, 4u })
        {
            VIREO_ASSERT(in_node.GetChild(i));
            if (IsNull(in_node.GetChild(i)))
            {
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
            }
        }
        SharedPtr<AEQueryScope> targetScope = CreateTopScope(TABLE_OPEN_READ_WRITE);
        AutoPtr<AETable> target = BuildTargetTable(in_node, targetScope);
        // Taken before the source joins the scope: SET and insert columns may
        // name target columns only.
        SharedPtr<AEQueryScope> columnScope = targetScope->Clone();

        PSParseNode* sourceNode = in_node.GetChild(2);
        if ((PS_DT_PARENT != sourceNode->GetDataType()) || (PS_NT_TABLE_REFERENCE != sourceNode->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        // The source is built into the same scope as the target, so from here on targetScope knows
        // both tables, while columnScope, cloned earlier, still knows the target alone.
        AETableRefBuilder sourceBuilder(targetScope);
        AutoPtr<AERelationalExpr> source = sourceBuilder.Build(sourceNode);
        AEBooleanExprBuilder conditionBuilder(targetScope);
        AutoPtr<AEBooleanExpr> condition = conditionBuilder.Build(in_node.GetChild(3));

        PSParseNode* specification = in_node.GetChild(4);
        // Both WHEN slots must be present as nodes and either one may be a null node, but not
        // both: a MERGE with neither clause has nothing to do and is refused.
        if ((PS_DT_PARENT != specification->GetDataType()) ||
            (PS_NT_MERGE_OPERATION_SPECIFICATION != specification->GetNonTerminalType()) ||
            (2 != specification->GetChildCount()) || (nullptr == specification->GetChild(0)) ||
            (nullptr == specification->GetChild(1)) ||
            (IsNull(specification->GetChild(0)) && IsNull(specification->GetChild(1))))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        // Starts as an empty list, so that a MERGE without WHEN MATCHED still hands AEMerge a list
        // and not a null pointer. The two insert lists further down follow the same rule.
        AutoPtr<AESetClauseList> setClauses(new AESetClauseList());
        PSParseNode* matched = specification->GetChild(0);
        if (!IsNull(matched))
        {
            if ((PS_DT_PARENT != matched->GetDataType()) ||
                (PS_NT_MERGE_WHEN_MATCHED_CLAUSE != matched->GetNonTerminalType()) ||
                (nullptr == matched->GetChild(0)))
            {
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
            }
            // The two scopes differ here, unlike in UPDATE. The left side of each assignment is
            // looked up among target columns only, while the right side may use target and source:
            // in SET A = S.B, A comes from columnScope and S.B from targetScope.
            setClauses = BuildSetClauseList(*matched->GetChild(0), columnScope, targetScope);
        }
        AutoPtr<AEValueList> insertColumns(new AEValueList());
        AutoPtr<AEValueList> insertValues(new AEValueList());
        BuildWhenNotMatchedClause(*specification->GetChild(1), columnScope, targetScope, *target, insertColumns,
                                  insertValues);

        // AEMerge takes the supported conversions by reference, so the provider has to return an
        // object; the pointer is asserted before it is dereferenced.
        ISupportedConversions* conversions =
            GetDataEngine()->GetContext()->GetCustomBehaviorProvider()->GetSupportedConversions();
        VIREO_ASSERT(conversions);
        m_nodePtr.Reset(new AEMerge(std::move(target), std::move(source), std::move(condition), std::move(setClauses),
                                    std::move(insertColumns), std::move(insertValues), *conversions));
    }

    // Resolves the MERGE target, gives it its correlation name if there is one, and marks it as
    // updated. The flag given to BuildNamedTable tells the table name builder that a correlation
    // name exists; in that case the table is added to the scope here, after renaming.
    AutoPtr<AETable> AEDmlStatementBuilder::BuildTargetTable(PSNonTerminalParseNode& in_mergeNode,
                                                             const SharedPtr<AEQueryScope>& in_targetScope)
    {
        PSParseNode* correlationName = in_mergeNode.GetChild(1);
        VIREO_ASSERT(correlationName);
        const bool hasCorrelationName = !IsNull(correlationName);
        AutoPtr<AETable> table = BuildNamedTable(in_mergeNode, in_targetScope, hasCorrelationName);
        if (hasCorrelationName)
        {
            // Named first, so that the scope knows the table by that name.
            table->SetCorName(correlationName->ToString());
            in_targetScope->AddTableSymbol(table.Get());
        }
        // A MERGE counts as updating every column.
        std::set<vireo_uint16> every;
        // Column numbers start at 0, so a table of three columns yields {0, 1, 2}. The set does
        // not depend on the SET list, which has not been built at this point.
        for (vireo_uint16 i = 0; i < table->GetColumnCount(); ++i)
        {
            every.insert(i);
        }
        table->SetIsUpdate();
        table->SetUpdatedColumnIndexes(every);
        return table;
    }

    // Fills the two insert lists of a MERGE. Column names resolve in in_columnScope, which holds
    // the target only, and values in in_valueScope, which holds target and source. The target is
    // visible to the values at first, so references to it are searched for and rejected
    // afterwards.
    void AEDmlStatementBuilder::BuildWhenNotMatchedClause(PSParseNode& in_clause,
                                                          const SharedPtr<AEQueryScope>& in_columnScope,
                                                          const SharedPtr<AEQueryScope>& in_valueScope,
                                                          AETable& in_target, AutoPtr<AEValueList>& io_insertColumns,
                                                          AutoPtr<AEValueList>& io_insertValues)
    {
        // Without a WHEN NOT MATCHED clause the caller's lists stay as they were passed in, which
        // for BuildMerge means empty.
        if (IsNull(&in_clause))
        {
            return;
        }
        // Child 0, the column list, may be a null node, as in INSERT, and then gives an empty
        // list. Child 1, the row of values, may not.
        if ((PS_DT_PARENT != in_clause.GetDataType()) ||
            (PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE != in_clause.GetNonTerminalType()) ||
            (2 != in_clause.GetChildCount()) || (nullptr == in_clause.GetChild(0)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        VIREO_ASSERT(in_clause.GetChild(1));
        if (IsNull(in_clause.GetChild(1)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        io_insertColumns = BuildColumnList(*in_clause.GetChild(0), in_columnScope);
        AERowValueListBuilder valuesBuilder(in_valueScope);
        io_insertValues = valuesBuilder.Build(in_clause.GetChild(1));

        // A row inserted for an unmatched source row has no target row to
        // read: no value may use a target column, at any depth. Columns of a
        // sub-query's own FROM resolve in the sub-query's scope and stay.
        const vireo_uint32 count = io_insertValues->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            // The walk covers the whole tree under each value, so a target column buried in an
            // expression such as T.A + 1 is found as well as a bare T.A.
            AETreeWalker walker(io_insertValues->GetChild(i));
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_COLUMN != node->GetNodeType())
                {
                    continue;
                }
                AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                // Both tests are needed. With target T and source S, the value T.A meets both and
                // is refused. S.A resolves in this scope but belongs to another table, so it
                // passes. In (SELECT A FROM T) the column belongs to the sub-query's scope, so it
                // passes too.
                if ((column->GetQueryScopeResolved().Get() == in_valueScope.Get()) &&
                    in_target.IsEqual(column->GetNamedRelationalExpr()))
                {
                    std::vector<vireo_wstring> params;
                    params.push_back(AEUtils::GetQColString(column));
                    // Reported as a column that was not found, with the qualified column name as
                    // the parameter: to the writer of the statement, target columns do not exist
                    // in this clause.
                    SETHROW(SESqlErrorException(SE_ERR_COLUMN_NOT_FOUND, params));
                }
            }
        }
    }

    // Builds the inner INSERT, UPDATE or DELETE first, with a callback that resolves the returned
    // columns in its target scope, and then wraps both in AEModifiedRows. If the data source can
    // return only row identifier columns for that kind of statement, the requested columns are
    // checked before the result is published.
    void AEDmlStatementBuilder::BuildModifiedRows(PSNonTerminalParseNode& in_node)
    {
        VIREO_ASSERT(PS_NT_RETURN_ESCAPE == in_node.GetNonTerminalType());
        VIREO_ASSERT((in_node.GetChildCount() == 2) &&
                     (in_node.GetChild(0)->GetNonTerminalType() == PS_NT_COLUMN_NAME_LIST));

        // Resolves the returned columns in the inner statement's target scope.
        class UseQueryScope final : public IUseQueryScope
        {
        public:
            explicit UseQueryScope(PSParseNode& in_columnNames) : m_columnNames(in_columnNames)
            {
            }

            void Use(SharedPtr<AEQueryScope> in_queryScope) override
            {
                // Runs inside the inner build method, while its scope is still at hand. A name
                // that does not resolve therefore fails during the inner build, before any wrapper
                // exists.
                Columns = BuildColumnList(m_columnNames, in_queryScope);
            }

            // Null until Use has run. BuildModifiedRows asserts on it after the inner build and
            // then moves it into the wrapper.
            AutoPtr<AEValueList> Columns;

        private:
            PSParseNode& m_columnNames;
        };

        UseQueryScope functor(*in_node.GetChild(0));
        // Bit mask from the connection property that says which statements may carry a return
        // clause, and whether they may return any column or only row identifiers.
        const vireo_uint32 supportedRECStatements =
            GetDataEngine()->GetContext()->GetProperty(RUR::RUR_CONN_RETURN_ESCAPE_CLAUSE)->GetUInt32Value();
        PSParseNode* statementNode = in_node.GetChild(1);
        VIREO_ASSERT(statementNode);
        if (PS_DT_PARENT != statementNode->GetDataType())
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        PSNonTerminalParseNode& statement = *statementNode->GetAsNonTerminalParseNode();
        // Set when the returned columns must be limited to those that identify a row. For example,
        // a source that holds the ROWID mask for UPDATE but not the ANY mask makes it true, and
        // CheckRowIdentifierColumns then runs.
        bool restricted = false;
        switch (statement.GetNonTerminalType())
        {
            case PS_NT_INSERT_STATEMENT:
            {
                VIREO_ASSERT(IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SINGLE_ROWID) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SINGLE_ANY) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_MULTIPLE_ROWID) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_MULTIPLE_ANY) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SELECT_ROWID) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SELECT_ANY));
                BuildInsert(statement, &functor);
                VIREO_ASSERT(!m_nodePtr.IsNull());
                const AENodeType built = m_nodePtr->GetNodeType();
                if ((AE_NT_STMT_INSERT != built) && (AE_NT_STMT_INSERTDEFAULTS != built))
                {
                    SE_THROW_INVALID_PT(DML_BUILDER_FILE);
                }
                // Whatever the form of the INSERT: any ANY mask lifts the
                // restriction.
                restricted =
                    !IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_MULTIPLE_ANY) &&
                    !IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SELECT_ANY) &&
                    !IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_INSERT_SINGLE_ANY);
                break;
            }
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
                VIREO_ASSERT(IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_UPDATE_ANY) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_UPDATE_ROWID));
                BuildUpdate(statement, &functor);
                restricted = !IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_UPDATE_ANY);
                break;
            case PS_NT_DELETE_STATEMENT_SEARCHED:
                VIREO_ASSERT(IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_DELETE_ANY) ||
                             IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_DELETE_ROWID));
                BuildDelete(statement, &functor);
                restricted = !IsReturnEscapeMaskHeld(supportedRECStatements, RUR::RUR_RC_DELETE_ANY);
                break;
            default:
                SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        VIREO_ASSERT(!m_nodePtr.IsNull());
        VIREO_ASSERT(!functor.Columns.IsNull());
        // The target table is expected as child 0 of the statement, whichever of the three kinds
        // it is. The pointer is only borrowed; the statement goes on owning the table.
        AENode* target = m_nodePtr->GetChild(0);
        AETable* updatedTable = ((nullptr != target) && (AE_NT_RX_TABLE == target->GetNodeType()))
                                    ? static_cast<AETable*>(target)
                                    : nullptr;
        VIREO_ASSERT(updatedTable);

        // The inner statement moves into the wrapper, which owns it from now.
        AERowCountStatement* rowCountStatement = m_nodePtr->GetAsRowCountStatement();
        m_nodePtr.Relinquish();
        // The reference is bound to the list itself before the move below, because functor.Columns
        // no longer points to it afterwards. CheckRowIdentifierColumns reads the columns through
        // this reference.
        const AEValueList& returnedColumns = *functor.Columns;
        AutoPtr<AEStatement> modifiedRows(
            new AEModifiedRows(std::move(functor.Columns), AutoPtr<AERowCountStatement>(rowCountStatement)));
        if (restricted)
        {
            CheckRowIdentifierColumns(returnedColumns, *updatedTable);
        }
        // m_nodePtr stays empty until the check has passed. If the check throws, modifiedRows
        // frees the wrapper and the inner statement with it, and no half-accepted tree is left
        // behind.
        m_nodePtr.Reset(modifiedRows.Relinquish());
    }

    // Asks the data engine for the special columns of the table and compares their names with the
    // requested ones. All offending names are gathered into a single error. If the metadata has no
    // rows, every requested column is rejected.
    void AEDmlStatementBuilder::CheckRowIdentifierColumns(const AEValueList& in_columns, const AETable& in_table)
    {
        // A set, so a column requested twice is named once in the error, and the names come out in
        // sorted order, not in the order of the statement.
        std::set<vireo_wstring> requested;
        const vireo_uint32 count = in_columns.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            requested.insert(in_columns.GetChild(i)->GetAsValueExpr()->GetColumnMetadata()->m_name);
        }

        // The metadata request is limited to this one table by its catalog, schema and table name.
        // Restrictions are positional, so their order in the vector must be kept.
        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        in_table.GetCatalogName(catalog);
        in_table.GetSchemaName(schema);
        in_table.GetTableName(table);
        std::vector<Variant> restrictions;
        restrictions.push_back(Variant(static_cast<vireo_uint16>(1)));
        restrictions.push_back(Variant(catalog));
        restrictions.push_back(Variant(schema));
        restrictions.push_back(Variant(table));
        restrictions.push_back(Variant(static_cast<vireo_uint16>(0)));
        restrictions.push_back(Variant(static_cast<vireo_uint16>(1)));
        AutoPtr<RUR::IResult> specialColumns = GetDataEngine()->MakeNewMetadataResult(
            RUR::MDT_SPECIAL_COLUMNS, restrictions, g_escapeChar, g_quoteChar, true);
        VIREO_ASSERT(!specialColumns.IsNull());

        std::set<vireo_wstring> rowIdentifier;
        try
        {
            RUR::IColumns* resultColumns = specialColumns->GetSelectColumns();
            VIREO_ASSERT(resultColumns);
            const vireo_uint16 numColumns = resultColumns->GetColumnCount();
            // Index of the column name in the special columns result, counted from 0; it is the
            // second column. The assertion on numColumns makes sure that it exists.
            const vireo_uint16 columnNameColumn = 1;
            VIREO_ASSERT(numColumns > columnNameColumn);
            const SqlTypeMetadata& columnNameMeta = *resultColumns->GetColumn(columnNameColumn)->GetMetadata();
            VIREO_ASSERT(columnNameMeta.IsAnyCharacterType());
            // The buffer is created from the column's own metadata, so it matches the character
            // type and encoding that RetrieveData delivers. It is reused for each row, hence the
            // name is copied into the set before the next Move.
            AutoPtr<SqlData> sqlData = GetDataEngine()->GetContext()->GetSqlDataFactory()->CreateNewSqlData(
                columnNameMeta);
            VIREO_ASSERT(!sqlData.IsNull());
            for (vireo_uint16 i = 0; i < numColumns; ++i)
            {
                // Declares which columns will be read: the name column gets true, all others
                // false. This is settled before the cursor moves.
                specialColumns->SetDataNeeded(i, i == columnNameColumn);
            }
            specialColumns->SetCursorType(RUR::RUR_FORWARD_ONLY);
            while (specialColumns->Move(RUR::RUR_DIR_NEXT, 0))
            {
                // The whole name is requested in one call, starting at offset 0, so no data may
                // remain; a truncated name would never match a requested one.
                const bool moreData = specialColumns->RetrieveData(columnNameColumn, sqlData.Get(), 0,
                                                                   RUR::IResult::RETRIEVE_ALL_DATA);
                VIREO_ASSERT_MSG(!moreData, "%s",
                                 "Vireo::IResult::RetrieveData() returned True when "
                                 "Vireo::RUR::RETRIEVE_ALL_DATA was passed as in_maxSize.");
                rowIdentifier.insert(
                    (sqlData->IsNull() || (0 == sqlData->GetLength()))
                        ? vireo_wstring(L"")
                        : vireo_wstring(sqlData->GetBuffer(), static_cast<vireo_int32>(sqlData->GetLength()),
                                        columnNameMeta.GetEncoding()));
            }
        }
        catch (...)
        {
            // The cursor is closed on any exception before it goes on to the caller, who sees the
            // original error unchanged.
            specialColumns->CloseCursor();
            VIREO_TRACE(1, "Rethrowing current exception");
            throw;
        }
        // The metadata result is released as soon as its names have been copied, before the
        // comparison below can throw.
        specialColumns.Reset(nullptr);

        vireo_wstring rejected;
        for (const vireo_wstring& name : requested)
        {
            if (0 != rowIdentifier.count(name))
            {
                continue;
            }
            // The separator goes in front of each name but the first. If A, B and ID are requested
            // and only ID identifies a row, the text becomes "A, B".
            if (!rejected.IsEmpty())
            {
                rejected += vireo_wstring(L", ");
            }
            rejected += name;
        }
        if (!rejected.IsEmpty())
        {
            std::vector<vireo_wstring> params;
            params.push_back(rejected);
            SETHROW(SESqlErrorException(SE_ERR_REC_INVALID_COLUMNS, params));
        }
    }

    // Same layout as UPDATE: table name, SET list and a WHERE that may be a null node. The SET
    // list is again built before the WHERE, while the scope's current clause is still AE_QS_NONE.
    void AEDmlStatementBuilder::BuildUpsert(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node && PS_NT_UPSERT_STATEMENT_SEARCHED == in_node->GetNonTerminalType());
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), SE_UPSERT_STR);
        if ((3 != in_node->GetChildCount()) || IsNull(in_node->GetChild(0)) || IsNull(in_node->GetChild(1)))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        SharedPtr<AEQueryScope> targetScope = CreateTopScope(TABLE_OPEN_READ_WRITE);
        AutoPtr<AETable> table = BuildNamedTable(*in_node, targetScope, false);
        AutoPtr<AESetClauseList> setClauses = BuildSetClauseList(*in_node->GetChild(1), targetScope, targetScope);
        PSParseNode* whereNode = in_node->GetChild(2);
        VIREO_ASSERT(whereNode);
        // The mark is set after the SET list and before the WHERE is built, so only the building
        // of the condition sees the scope as an upsert's.
        if (!IsNull(whereNode))
        {
            // Only an UPSERT with a WHERE marks its scope as an upsert's.
            targetScope->SetIsUpsertStmt(true);
        }
        AutoPtr<AEBooleanExpr> condition = BuildCondition(whereNode, targetScope);
        table->SetIsUpsert();
        table->SetUpdatedColumnIndexes(GetSetColumnNumbers(*setClauses));
        // A SET value may read the target's columns here; the execution tree
        // refuses that.
        m_nodePtr.Reset(new AESearchedUpsert(std::move(table), std::move(setClauses), std::move(condition)));
    }

    // Collects the target column numbers of the assignments. BuildSetClauseList has already made
    // sure that each left side is a column, so they can be read without a further test. The result
    // is sorted and free of repeats: SET on column 3 and then on column 1 gives {1, 3}.
    std::set<vireo_uint16> AEDmlStatementBuilder::GetSetColumnNumbers(const AESetClauseList& in_setClauses)
    {
        std::set<vireo_uint16> numbers;
        const vireo_uint32 count = in_setClauses.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            numbers.insert(in_setClauses.GetChild(i)->GetAsSetClause()->GetLeftOperand()->GetColumnNum());
        }
        return numbers;
    }

    // Builds one set clause per assignment and validates the finished list. The left side resolves
    // in in_columnScope and the right side in in_valueScope; UPDATE and UPSERT pass the same scope
    // for both, MERGE passes two different ones. An empty or null list is an error, as an
    // assignment is required.
    AutoPtr<AESetClauseList> AEDmlStatementBuilder::BuildSetClauseList(PSParseNode& in_setList,
                                                                       const SharedPtr<AEQueryScope>& in_columnScope,
                                                                       const SharedPtr<AEQueryScope>& in_valueScope)
    {
        if (IsNull(&in_setList) || (0 == in_setList.GetChildCount()))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        AutoPtr<AESetClauseList> setClauses(new AESetClauseList());
        AEColumnBuilder columnBuilder(in_columnScope);
        AEValueExprBuilder valueBuilder(in_valueScope);
        const vireo_uint32 count = in_setList.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* item = in_setList.GetChild(i);
            VIREO_ASSERT(item);
            VIREO_ASSERT(PS_NT_EQUALS_OP == item->GetNonTerminalType());
            SharedPtr<AEValueExpr> column = columnBuilder.Build(item->GetChild(0));
            // The name has to resolve to a real column, because the clause is built from
            // GetAsColumn and GetSetColumnNumbers later reads its column number.
            if (AE_NT_VX_COLUMN != column->GetNodeType())
            {
                AE_THROW_INVALID_AET(DML_BUILDER_FILE);
            }
            SharedPtr<AEValueExpr> value = valueBuilder.Build(item->GetChild(1));
            setClauses->AddNode(SharedPtr<AESetClause>(new AESetClause(SharedPtr<AEColumn>(column->GetAsColumn()), value)));
        }
        // Validation waits until the loop is done, since it looks at the list as a whole and not
        // at single assignments.
        setClauses->Validate();
        return setClauses;
    }

    // Gives a fresh scope on every call, with no link to any other scope made here. BuildInsert
    // relies on this to keep target and source apart. The open type must be set before tables are
    // resolved in the scope, and so callers choose it at creation.
    SharedPtr<AEQueryScope> AEDmlStatementBuilder::CreateTopScope(RURExtTableOpenType in_openType) const
    {
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(*GetDataEngine());
        scope->SetTableOpenType(in_openType);
        scope->SetCurrentClause(AE_QS_NONE);
        return scope;
    }

    // Resolves child 0 of a statement as its target table and returns it to the caller, who owns
    // it. Anything that does not resolve to a plain table node is refused, so the callers can mark
    // the result for delete, update or upsert.
    AutoPtr<AETable> AEDmlStatementBuilder::BuildNamedTable(PSNonTerminalParseNode& in_node,
                                                            const SharedPtr<AEQueryScope>& in_targetScope,
                                                            bool in_hasCorrelationName)
    {
        PSParseNode* tableName = in_node.GetChild(0);
        VIREO_ASSERT(tableName);
        if ((PS_DT_PARENT != tableName->GetDataType()) || (PS_NT_TABLE_NAME != tableName->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        AETableNameBuilder tableBuilder(in_targetScope, in_hasCorrelationName);
        AutoPtr<AERelationalExpr> target = tableBuilder.Build(tableName);
        VIREO_ASSERT(!target.IsNull());
        if (AE_NT_RX_TABLE != target->GetNodeType())
        {
            AE_THROW_INVALID_AET(DML_BUILDER_FILE);
        }
        // The typed pointer is taken while target still owns the node; ownership then moves to the
        // returned AutoPtr. If the conversion threw, target would still free the node.
        AETable* table = target->GetAsTable();
        target.Relinquish();
        return AutoPtr<AETable>(table);
    }

    // Gives every statement a condition, even without a WHERE, so the statement nodes never
    // receive a null one. A null parse node stands for the missing clause and must be told apart
    // from a null pointer, which is not allowed here.
    AutoPtr<AEBooleanExpr> AEDmlStatementBuilder::BuildCondition(PSParseNode* in_whereNode,
                                                                 const SharedPtr<AEQueryScope>& in_targetScope)
    {
        VIREO_ASSERT(in_whereNode);
        if (IsNull(in_whereNode))
        {
            return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
        }
        if ((PS_DT_PARENT != in_whereNode->GetDataType()) ||
            (PS_NT_WHERE_CLAUSE != in_whereNode->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(DML_BUILDER_FILE);
        }
        // The clause is set before the search condition is built, because expressions in it are
        // resolved as part of the WHERE. It is not set back afterwards, so whatever has to be
        // built outside the WHERE, such as the SET list, must come earlier.
        in_targetScope->SetCurrentClause(AE_QS_WHERE);
        AEWhereSearchCondBuilder conditionBuilder(in_targetScope);
        return conditionBuilder.Build(in_whereNode);
    }
}
}

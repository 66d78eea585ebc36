/*
 * Builds the statement nodes for CREATE TABLE, CREATE TABLE AS SELECT, CREATE INDEX, DROP INDEX
 * and DROP TABLE. The visit picks one Build method by statement kind; that method checks what the
 * connection permits, then the shape of the parse node, then the names, and leaves its result in
 * m_nodePtr. ReadTableName serves all five: it resolves the written name and insists that the
 * table exists or does not exist, as the statement requires. Name comparisons depend on the
 * connection's identifier-case properties, which are kept separately for quoted and unquoted
 * names.
 */
#include "SQLEngine/AEBuilder/Statement/AEDdlStatementBuilder.h"

#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURNullable.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/RURExt/ColumnSortOrder.h"
#include "SQLEngine/RURExt/IColumnFactory.h"
#include "SQLEngine/RURExt/PrimaryKeyConstraint.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/RURExt/UniqueConstraint.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/NumberConverter.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const DDL_BUILDER_FILE = "AEBuilder/Statement/AEDdlStatementBuilder";

    // The ODBC capability bits the DDL statements need.
    const vireo_uint32 DDL_CREATE_TABLE_BIT = 0x1;
    // This bit is tested in the same mask as the one above: 0x1001 permits tables with table
    // constraints, while 0x1 permits tables but refuses a constraint list.
    const vireo_uint32 DDL_TABLE_CONSTRAINT_BIT = 0x1000;
    // The two index bits belong to the RUR_CONN_DDL_INDEX mask, so sharing the value 0x1 with the
    // table bits causes no clash.
    const vireo_uint32 DDL_CREATE_INDEX_BIT = 0x1;
    const vireo_uint32 DDL_DROP_INDEX_BIT = 0x2;
    const vireo_uint32 DDL_DROP_TABLE_BIT = 0x1;

    // ODBC identifier-case codes.
    const vireo_uint16 DDL_IC_SENSITIVE = 3;
    const vireo_uint16 DDL_IC_MIXED = 4;

    // Optional parts that were not written are null nodes, not null pointers. The pointer must
    // therefore be valid here, and callers unsure of it test it first.
    bool IsDdlNullNode(Vireo::SQLEngine::PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        return Vireo::SQLEngine::PS_DT_NULL == in_node->GetDataType();
    }

    // Whether the node exists, is not a null node and is of the kind.
    bool IsDdlNodeOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        // The tests run from left to right, so a null pointer gives false and only a parent node
        // is asked for its non-terminal type.
        return (nullptr != in_node) && (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) &&
               (in_kind == in_node->GetNonTerminalType());
    }

    // A name part of a table name: empty when omitted.
    vireo_wstring ReadDdlNamePart(Vireo::SQLEngine::PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        return IsDdlNullNode(in_node) ? vireo_wstring(L"") : in_node->ToString();
    }

    // The property must be present in the context, as there is no fallback value for a capability
    // mask.
    vireo_uint32 ReadDdlMask(Vireo::SQLEngine::RURExtDataEngineContext& in_context,
                             Vireo::RUR::RURConnPropertyKey in_key)
    {
        AttributeData* value = in_context.GetProperty(in_key);
        VIREO_ASSERT(value);
        return value->GetUInt32Value();
    }

    // Identifier-case codes are read as 16-bit values, unlike the 32-bit capability masks, hence a
    // separate reader.
    vireo_uint16 ReadDdlIdentifierCase(Vireo::SQLEngine::RURExtDataEngineContext& in_context,
                                       Vireo::RUR::RURConnPropertyKey in_key)
    {
        AttributeData* value = in_context.GetProperty(in_key);
        VIREO_ASSERT(value);
        return value->GetUInt16Value();
    }

    // Callers rely on control not coming back: BuildCreateIndex, for instance, uses its column
    // pointer right after the branch that raises for a null one.
    [[noreturn]] void ThrowDdlError(Vireo::SQLEngine::SESqlErrorType in_error, const vireo_wstring& in_parameter)
    {
        using namespace Vireo::SQLEngine;
        std::vector<vireo_wstring> params;
        params.push_back(in_parameter);
        SETHROW(SESqlErrorException(in_error, params));
    }

    [[noreturn]] void ThrowDdlError(Vireo::SQLEngine::SESqlErrorType in_error)
    {
        using namespace Vireo::SQLEngine;
        SETHROW(SESqlErrorException(in_error, std::vector<vireo_wstring>()));
    }

    // GetName writes to an output argument; returning the name instead lets it be used directly
    // inside comparisons and error calls.
    vireo_wstring GetDdlColumnName(const Vireo::RUR::IColumn& in_column)
    {
        vireo_wstring name;
        in_column.GetName(name);
        return name;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEDdlStatementBuilder::AEDdlStatementBuilder(RURExtSqlDataEngine* in_dataEngine) :
        AEStatementBuilderBase(in_dataEngine)
    {
    }

    AEDdlStatementBuilder::~AEDdlStatementBuilder()
    {
    }

    void AEDdlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_CREATE_INDEX_STATEMENT:
                BuildCreateIndex(in_node);
                break;
            case PS_NT_CREATE_TABLE_STATEMENT:
                BuildCreateTable(in_node);
                break;
            case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
                BuildCreateTableAsSelect(in_node);
                break;
            case PS_NT_DROP_INDEX_STATEMENT:
                BuildDropIndex(in_node);
                break;
            case PS_NT_DROP_TABLE_STATEMENT:
                BuildDropTable(in_node);
                break;
            default:
                // A statement kind without a case above is a malformed tree for this builder. A
                // new kind needs a case that sets m_nodePtr, which is asserted after the switch.
                SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    void AEDdlStatementBuilder::BuildCreateTable(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_CREATE_TABLE_STATEMENT == in_node->GetNonTerminalType());
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        // The mask is read once and used twice, for permission to create tables at all and later
        // for table constraints.
        const unsigned int createTableMask = ReadDdlMask(*context, RUR::RUR_CONN_CREATE_TABLE);
        VerifyConnectionModeAndCreateTableSupport(createTableMask);

        // The children are the table name, the column definitions and the constraint list. Only
        // the last may be a null node.
        if ((3 != in_node->GetChildCount()) || (nullptr == in_node->GetChild(0)) || IsDdlNullNode(in_node->GetChild(0)))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        // The false demands that the table does not exist yet; if it does, ReadTableName raises
        // the already-exists error.
        ReadTableName(in_node->GetChild(0), false, catalog, schema, table);

        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        IColumnFactory* columnFactory = context->GetCustomBehaviorProvider()->GetColumnFactory();
        PSParseNode* definitions = in_node->GetChild(1);
        if (!IsDdlNodeOfKind(definitions, PS_NT_COLUMN_DEFINITION_LIST))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        for (vireo_uint32 i = 0; i < definitions->GetChildCount(); ++i)
        {
            PSParseNode* definition = definitions->GetChild(i);
            // The AutoPtr owns the new column at once, so it is released if the duplicate check
            // below raises. CreateColumnDefinition also asserts the shape of the definition, on
            // which the access to its first child below relies.
            AutoPtr<RUR::IColumn> column(CreateColumnDefinition(catalog, schema, table, definition, columnFactory));
            const vireo_wstring name = GetDdlColumnName(*column);
            // The way the new name is written, quoted or not, decides how it is compared with the
            // earlier columns.
            const bool caseSensitive = IsNameCaseSensitive(*definition->GetChild(0));
            // The new column is not in the collection yet, so it is compared only with those
            // before it. With case-insensitive names, a column ID followed by id is refused here.
            for (vireo_uint16 j = 0; j < columns->GetColumnCount(); ++j)
            {
                if (name.IsEqual(GetDdlColumnName(*columns->GetColumn(j)), caseSensitive))
                {
                    ThrowDdlError(SE_ERR_NON_UNIQUE_COL_REF, name);
                }
            }
            // From here the collection holds the column, and the AutoPtr no longer releases it.
            columns->AddColumn(column.Relinquish());
        }

        AutoVector<TableConstraint> constraints;
        PSParseNode* constraintList = in_node->GetChild(2);
        VIREO_ASSERT(constraintList);
        if (!IsDdlNullNode(constraintList))
        {
            // The constraint list is checked against the capability only when one was written, so
            // a plain CREATE TABLE works on a connection without this bit.
            if (0 == (createTableMask & DDL_TABLE_CONSTRAINT_BIT))
            {
                ThrowDdlError(SE_ERR_TABLE_CONSTRAINTS_NOT_SUPPORTED);
            }
            // This is the rule for unquoted names; CreateTableConstraint adds the one for quoted
            // names itself.
            const bool caseSensitive =
                DDL_IC_SENSITIVE == ReadDdlIdentifierCase(*context, RUR::RUR_CONN_IDENTIFIER_CASE);
            for (vireo_uint32 i = 0; i < constraintList->GetChildCount(); ++i)
            {
                // Constraints refer to columns by position, so the collection has to be complete
                // before this loop and must keep its order afterwards.
                constraints.push_back(CreateTableConstraint(constraintList->GetChild(i), columns.Get(), caseSensitive));
            }
        }

        // The specification takes over the columns, and the local pointer is empty after this. The
        // constraints had to be built earlier because they look names up through it.
        SharedPtr<TableSpecification> specification(
            new TableSpecification(catalog, schema, table, constraints, AutoPtr<RUR::IColumns>(columns.Relinquish())));
        m_nodePtr.Reset(new AECreateTable(specification));
    }

    void AEDdlStatementBuilder::BuildCreateTableAsSelect(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT == in_node->GetNonTerminalType());
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        AEUtils::CheckReadOnly(context, vireo_wstring(L"CREATE"));

        // The children are the table name, an optional list of column names and the query. The
        // name list may be a null node, the other two may not.
        if ((3 != in_node->GetChildCount()) || !IsDdlNodeOfKind(in_node->GetChild(0), PS_NT_TABLE_NAME) ||
            (nullptr == in_node->GetChild(2)) || IsDdlNullNode(in_node->GetChild(2)))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        ReadTableName(in_node->GetChild(0), false, catalog, schema, table);

        // An empty vector stands for a statement without a column list, and the checks below
        // branch on that.
        std::vector<vireo_wstring> givenNames;
        PSParseNode* nameList = in_node->GetChild(1);
        VIREO_ASSERT(nameList);
        if (!IsDdlNullNode(nameList))
        {
            if (!IsDdlNodeOfKind(nameList, PS_NT_COLUMN_NAME_LIST))
            {
                SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
            }
            for (vireo_uint32 i = 0; i < nameList->GetChildCount(); ++i)
            {
                PSParseNode* name = nameList->GetChild(i);
                if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()))
                {
                    SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
                }
                givenNames.push_back(name->ToString());
            }
        }

        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(*GetDataEngine());
        // The query only reads its tables. The open type also matters for common table
        // expressions, which AETableNameBuilder refuses under any other setting.
        scope->SetTableOpenType(TABLE_OPEN_READ_ONLY);
        scope->SetCurrentClause(AE_QS_NONE);
        // An expression such as a + 1 has no name of its own, so it is allowed only when the
        // written list supplies the column names.
        scope->SetUnnamedExprsAllowedInQuerySpec(!givenNames.empty());
        AERelationalExprBuilder queryBuilder(scope, true);
        AutoPtr<AERelationalExpr> query = queryBuilder.Build(in_node->GetChild(2));
        VIREO_ASSERT(!query.IsNull());

        // The column count is known only once the query is built, so the length of the list cannot
        // be checked earlier.
        const vireo_uint16 columnCount = query->GetColumnCount();
        const vireo_uint16 givenCount = VIREO_NUMBER_CAST(vireo_uint16, givenNames.size());
        // A written list has to name every query column. Three query columns with two names raise
        // an error whose parameters are 3 and then 2.
        if (!givenNames.empty() && (givenCount != columnCount))
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt16ToWString(columnCount));
            params.push_back(NumberConverter::ConvertUInt16ToWString(givenCount));
            SETHROW(SESqlErrorException(SE_ERR_AS_CLAUSE_INVALID_NUM_COLUMNS, params));
        }
        const vireo_uint16 identifierCase = ReadDdlIdentifierCase(*context, RUR::RUR_CONN_IDENTIFIER_CASE);
        const vireo_uint16 quotedCase = ReadDdlIdentifierCase(*context, RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE);
        // The collected names no longer tell whether they were quoted, so one rule covers them
        // all: if either property says sensitive or mixed, A and a count as different names. Only
        // when neither does are they treated as duplicates.
        const bool caseSensitive = (DDL_IC_SENSITIVE == identifierCase) || (DDL_IC_MIXED == identifierCase) ||
                                   (DDL_IC_SENSITIVE == quotedCase) || (DDL_IC_MIXED == quotedCase);
        // Only the names the new table will use are checked. SELECT a, a with the list (x, y)
        // passes, while without a list the two a columns collide.
        if (!givenNames.empty())
        {
            AEUtils::CheckNameUniqueness(caseSensitive, givenNames, vireo_wstring(L""));
        }
        else
        {
            std::vector<vireo_wstring> queryNames;
            for (vireo_uint16 i = 0; i < columnCount; ++i)
            {
                queryNames.push_back(GetDdlColumnName(*query->GetColumn(i)));
            }
            AEUtils::CheckNameUniqueness(caseSensitive, queryNames, vireo_wstring(L""));
        }
        m_nodePtr.Reset(new AECreateTableAsSelect(schema, catalog, table, givenNames, std::move(query)));
    }

    void AEDdlStatementBuilder::BuildCreateIndex(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_CREATE_INDEX_STATEMENT == in_node->GetNonTerminalType());
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        // Support is tested before the read-only state and the tree, so a connection that cannot
        // create indexes reports that first.
        if (0 == (ReadDdlMask(*context, RUR::RUR_CONN_DDL_INDEX) & DDL_CREATE_INDEX_BIT))
        {
            ThrowDdlError(SE_ERR_CREATE_INDEX_NOT_SUPPORTED);
        }
        AEUtils::CheckReadOnly(context, vireo_wstring(L"CREATE"));

        if (5 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        // Children 2 to 4 are the index name, the table and the ordered columns, and all three are
        // required. Children 0 and 1, the unique flag and the index type, may be null nodes.
        for (vireo_uint32 i = 2; i < 5; ++i)
        {
            if ((nullptr == in_node->GetChild(i)) || IsDdlNullNode(in_node->GetChild(i)))
            {
                SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
            }
        }
        PSParseNode* uniqueFlag = in_node->GetChild(0);
        VIREO_ASSERT(uniqueFlag);
        bool isUnique = false;
        if (!IsDdlNullNode(uniqueFlag))
        {
            VIREO_ASSERT(PS_DT_FLAG == uniqueFlag->GetDataType());
            // UNIQUE is the one flag allowed in this place; a null node means an ordinary index.
            if (PS_FLAG_UNIQUE != uniqueFlag->GetFlagValue())
            {
                SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
            }
            isUnique = true;
        }
        PSParseNode* indexTypeNode = in_node->GetChild(1);
        VIREO_ASSERT(indexTypeNode);
        // The type stays empty when none was written, and it is passed on to the node in that
        // form.
        vireo_wstring indexType(L"");
        if (!IsDdlNullNode(indexTypeNode))
        {
            VIREO_ASSERT(PS_DT_IDENTIFIER == indexTypeNode->GetDataType());
            indexType = indexTypeNode->ToString();
        }
        PSParseNode* indexNameNode = in_node->GetChild(2);
        VIREO_ASSERT(PS_DT_IDENTIFIER == indexNameNode->GetDataType());
        const vireo_wstring indexName = indexNameNode->ToString();

        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        // The true demands an existing table. The call also replaces the written catalog and
        // schema with the adjusted ones, and OpenTable below is given those same names.
        ReadTableName(in_node->GetChild(3), true, catalog, schema, table);
        SharedPtr<RURExtResultSet> openTable =
            GetDataEngine()->OpenTable(catalog, schema, table, TABLE_OPEN_READ_WRITE);
        VIREO_ASSERT(!openTable.IsNull());

        PSParseNode* orderColumns = in_node->GetChild(4);
        if (!IsDdlNodeOfKind(orderColumns, PS_NT_ORDER_COLUMN_LIST))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        RUR::IColumns* tableColumns = openTable->GetSelectColumns();
        // When the table offers no column collection, no listed column can be found, so the first
        // one is reported as missing.
        if (nullptr == tableColumns)
        {
            PSParseNode* first = (0 == orderColumns->GetChildCount()) ? nullptr : orderColumns->GetChild(0);
            VIREO_ASSERT(first && first->GetChild(0));
            ThrowDdlError(SE_ERR_COLUMN_NOT_FOUND, first->GetChild(0)->ToString());
        }

        std::vector<RURExtIndexColumn> indexColumns;
        for (vireo_uint32 i = 0; i < orderColumns->GetChildCount(); ++i)
        {
            PSParseNode* orderColumn = orderColumns->GetChild(i);
            VIREO_ASSERT(orderColumn && (PS_NT_ORDER_COLUMN == orderColumn->GetNonTerminalType()));
            PSParseNode* nameNode = orderColumn->GetChild(0);
            VIREO_ASSERT(nameNode);
            const vireo_wstring name = nameNode->ToString();
            // Each listed name brings its own case rule, so one list may mix exact and
            // case-insensitive matches.
            const bool caseSensitive = IsNameCaseSensitive(*nameNode);

            RUR::IColumn* tableColumn = nullptr;
            for (vireo_uint16 j = 0; j < tableColumns->GetColumnCount(); ++j)
            {
                // The first matching column wins. With a case-insensitive name and table columns
                // Ab and AB, ab resolves to whichever the table lists first.
                if (name.IsEqual(GetDdlColumnName(*tableColumns->GetColumn(j)), caseSensitive))
                {
                    tableColumn = tableColumns->GetColumn(j);
                    break;
                }
            }
            if (nullptr == tableColumn)
            {
                ThrowDdlError(SE_ERR_COLUMN_NOT_FOUND, name);
            }
            // A column may appear only once in an index. With case-insensitive names, a and A both
            // pass the lookup above, and the second one is refused here.
            for (const RURExtIndexColumn& collected : indexColumns)
            {
                vireo_wstring collectedName;
                collected.GetName(collectedName);
                if (name.IsEqual(collectedName, caseSensitive))
                {
                    ThrowDdlError(SE_ERR_NON_UNIQUE_COL_REF, collectedName);
                }
            }

            PSParseNode* sortFlag = orderColumn->GetChild(1);
            VIREO_ASSERT(sortFlag);
            // A column written without ASC or DESC keeps the unspecified order; it is not turned
            // into ascending here.
            ColumnSortOrder sortOrder = RUREXT_SORT_UNSPECIFIED;
            if (!IsDdlNullNode(sortFlag))
            {
                VIREO_ASSERT(PS_DT_FLAG == sortFlag->GetDataType());
                if (PS_FLAG_ASC == sortFlag->GetFlagValue())
                {
                    sortOrder = RUREXT_SORT_ASCENDING;
                }
                else if (PS_FLAG_DESC == sortFlag->GetFlagValue())
                {
                    sortOrder = RUREXT_SORT_DESCENDING;
                }
                else
                {
                    SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
                }
            }
            // The column pointer comes from the collection of openTable, which is why openTable is
            // handed to the statement node together with the index columns.
            indexColumns.push_back(RURExtIndexColumn(tableColumn, sortOrder));
        }
        m_nodePtr.Reset(new AECreateIndex(indexName, indexColumns, indexType, isUnique, openTable));
    }

    void AEDdlStatementBuilder::BuildDropIndex(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_DROP_INDEX_STATEMENT == in_node->GetNonTerminalType());
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        // Creating and dropping indexes share one property but not one bit: a mask of 0x1 permits
        // CREATE INDEX and refuses DROP INDEX, while 0x3 permits both.
        if (0 == (ReadDdlMask(*context, RUR::RUR_CONN_DDL_INDEX) & DDL_DROP_INDEX_BIT))
        {
            ThrowDdlError(SE_ERR_DROP_INDEX_NOT_SUPPORTED);
        }
        AEUtils::CheckReadOnly(context, vireo_wstring(L"DROP"));

        // Both the index name and the table are required. The pointer test precedes each
        // IsDdlNullNode call because that function asserts a valid pointer.
        if ((2 != in_node->GetChildCount()) || (nullptr == in_node->GetChild(0)) ||
            IsDdlNullNode(in_node->GetChild(0)) || (nullptr == in_node->GetChild(1)) ||
            IsDdlNullNode(in_node->GetChild(1)))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        PSParseNode* indexNameNode = in_node->GetChild(0);
        VIREO_ASSERT(PS_DT_IDENTIFIER == indexNameNode->GetDataType());
        PSParseNode* tableNode = in_node->GetChild(1);
        VIREO_ASSERT(tableNode);

        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        ReadTableName(tableNode, true, catalog, schema, table);
        SharedPtr<RURExtResultSet> openTable =
            GetDataEngine()->OpenTable(catalog, schema, table, TABLE_OPEN_READ_WRITE);
        VIREO_ASSERT(!openTable.IsNull());
        // Only the table has been looked up at this point. The index name goes into the node as
        // written, with the open table in which it is to be found.
        m_nodePtr.Reset(new AEDropIndex(indexNameNode->ToString(), openTable));
    }

    void AEDdlStatementBuilder::BuildDropTable(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(PS_NT_DROP_TABLE_STATEMENT == in_node->GetNonTerminalType());
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        // As with the index statements, missing support is reported ahead of a read-only
        // connection or a malformed tree.
        if (0 == (ReadDdlMask(*context, RUR::RUR_CONN_DROP_TABLE) & DDL_DROP_TABLE_BIT))
        {
            ThrowDdlError(SE_ERR_DROP_TABLE_NOT_SUPPORTED);
        }
        AEUtils::CheckReadOnly(context, vireo_wstring(L"DROP"));

        if ((1 != in_node->GetChildCount()) || (nullptr == in_node->GetChild(0)) || IsDdlNullNode(in_node->GetChild(0)))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        vireo_wstring catalog;
        vireo_wstring schema;
        vireo_wstring table;
        ReadTableName(in_node->GetChild(0), true, catalog, schema, table);
        // Unlike DROP INDEX, this does not open the table: the node receives the adjusted names,
        // whose existence ReadTableName has just confirmed.
        m_nodePtr.Reset(new AEDropTable(catalog, schema, table));
    }

    void AEDdlStatementBuilder::VerifyConnectionModeAndCreateTableSupport(const unsigned int& in_createTableMask)
    {
        // On a read-only connection that also lacks table support, the missing support is what
        // gets reported, since it is tested first.
        if (0 == (in_createTableMask & DDL_CREATE_TABLE_BIT))
        {
            ThrowDdlError(SE_ERR_CREATE_TABLE_NOT_SUPPORTED);
        }
        AEUtils::CheckReadOnly(GetDataEngine()->GetContext(), vireo_wstring(L"CREATE"));
    }

    RUR::IColumn* AEDdlStatementBuilder::CreateColumnDefinition(const vireo_wstring& in_catalog,
                                                                const vireo_wstring& in_schema,
                                                                const vireo_wstring& in_table, PSParseNode* in_node,
                                                                IColumnFactory* in_columnFactory)
    {
        // The result is a bare pointer that the caller has to own; BuildCreateTable puts it into
        // an AutoPtr straight away. The three children of a definition are the name, the data type
        // and the null constraint.
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_columnFactory);
        VIREO_ASSERT(PS_NT_COLUMN_DEFINITION == in_node->GetNonTerminalType());
        VIREO_ASSERT(3 == in_node->GetChildCount());

        PSParseNode* nameNode = in_node->GetChild(0);
        VIREO_ASSERT(nameNode);
        const vireo_wstring name = IsDdlNullNode(nameNode) ? vireo_wstring(L"") : nameNode->ToString();
        PSParseNode* dataType = in_node->GetChild(1);
        VIREO_ASSERT(dataType);

        vireo_wstring typeName;
        std::vector<vireo_wstring> parameters;
        // This call fills in the type name and its parameters, and its result tells whether the
        // type is an interval, which decides the default nullability below.
        const bool isInterval = ReadColumnDataType(*dataType, *GetDataEngine()->GetContext(), typeName, parameters);

        // An interval column without a clause is nullable; a written NULL or
        // NOT NULL is honoured for every type, so that a NOT NULL interval
        // column does not accept nulls.
        RUR::RURNullable nullable = isInterval ? RUR::RUR_NULLABLE : RUR::RUR_NULLABLE_UNKNOWN;
        PSParseNode* constraint = in_node->GetChild(2);
        VIREO_ASSERT(constraint);
        // A null node leaves the default in place. An integer column without a clause therefore
        // stays RUR_NULLABLE_UNKNOWN, while an interval column written with NOT NULL becomes
        // RUR_NO_NULLS.
        if (!IsDdlNullNode(constraint))
        {
            VIREO_ASSERT(PS_NT_COLUMN_CONSTRAINT_DEFINITION == constraint->GetNonTerminalType());
            PSParseNode* flag = constraint->GetChild(0);
            VIREO_ASSERT(flag && (PS_DT_FLAG == flag->GetDataType()));
            if (PS_FLAG_NULL == flag->GetFlagValue())
            {
                nullable = RUR::RUR_NULLABLE;
            }
            else if (PS_FLAG_NOT_NULL == flag->GetFlagValue())
            {
                nullable = RUR::RUR_NO_NULLS;
            }
            else
            {
                SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
            }
        }
        return in_columnFactory->CreateColumn(in_catalog, in_schema, in_table, name, typeName, parameters, nullable);
    }

    TableConstraint* AEDdlStatementBuilder::CreateTableConstraint(PSParseNode* in_node, RUR::IColumns* in_columns,
                                                                  bool in_caseSensitive)
    {
        // The names of the constraint are turned into positions within in_columns, and the
        // returned object, which the caller has to own, is built from those positions alone.
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_columns);
        VIREO_ASSERT(PS_NT_TABLE_CONSTRAINT_DEFINITION == in_node->GetNonTerminalType());
        VIREO_ASSERT(2 == in_node->GetChildCount());

        const bool quotedSensitive =
            DDL_IC_SENSITIVE ==
            ReadDdlIdentifierCase(*GetDataEngine()->GetContext(), RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE);
        PSParseNode* names = in_node->GetChild(1);
        VIREO_ASSERT(names);
        std::vector<vireo_uint16> indexes;
        // Column positions are 16-bit throughout, so the child count is narrowed through a
        // checked-style cast before it bounds the loop.
        const vireo_uint16 nameCount = VIREO_NUMBER_CAST(vireo_uint16, names->GetChildCount());
        for (vireo_uint16 i = 0; i < nameCount; ++i)
        {
            PSParseNode* nameNode = names->GetChild(i);
            VIREO_ASSERT(nameNode);
            const vireo_wstring name = nameNode->ToString();
            // If unquoted names are case-sensitive, so is every name here. Otherwise only a quoted
            // name can be, and only when the property for quoted names holds the code 3.
            const bool caseSensitive = (nameNode->IsQuoted() && quotedSensitive) || in_caseSensitive;
            // SE_INVALID_COLUMN_NUMBER marks a name that has not been found, since 0 is the valid
            // position of the first column.
            vireo_uint16 found = SE_INVALID_COLUMN_NUMBER;
            for (vireo_uint16 j = 0; j < in_columns->GetColumnCount(); ++j)
            {
                if (name.IsEqual(GetDdlColumnName(*in_columns->GetColumn(j)), caseSensitive))
                {
                    found = j;
                    break;
                }
            }
            if (SE_INVALID_COLUMN_NUMBER == found)
            {
                ThrowDdlError(SE_ERR_COLUMN_NOT_FOUND, name);
            }
            // Duplicates are detected by position rather than spelling. For the columns ID, NAME
            // and case-insensitive names, UNIQUE (id, ID) resolves to 0 and 0, and the error names
            // ID as the column was defined.
            for (vireo_uint16 listed : indexes)
            {
                if (listed == found)
                {
                    ThrowDdlError(SE_ERR_DUPLICATED_COL_NAME, GetDdlColumnName(*in_columns->GetColumn(found)));
                }
            }
            indexes.push_back(found);
        }
        // A constraint without columns is a malformed tree; the check follows the loop because an
        // empty list simply skips it.
        if (indexes.empty())
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }

        // The kind is examined last, so an unknown or repeated column is reported before an
        // unexpected kind of constraint.
        PSParseNode* kind = in_node->GetChild(0);
        VIREO_ASSERT(kind);
        if ((PS_DT_FLAG == kind->GetDataType()) && (PS_FLAG_UNIQUE == kind->GetFlagValue()))
        {
            return new UniqueConstraint(indexes);
        }
        if ((PS_DT_FLAG == kind->GetDataType()) && (PS_FLAG_PRIMARY_KEY == kind->GetFlagValue()))
        {
            return new PrimaryKeyConstraint(indexes);
        }
        SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
    }

    void AEDdlStatementBuilder::ReadTableName(PSParseNode* in_node, bool in_mustExist, vireo_wstring& out_catalog,
                                              vireo_wstring& out_schema, vireo_wstring& out_table)
    {
        if (!IsDdlNodeOfKind(in_node, PS_NT_TABLE_NAME) || (2 != in_node->GetChildCount()))
        {
            SE_THROW_INVALID_PT(DDL_BUILDER_FILE);
        }
        PSParseNode* qualifier = in_node->GetChild(0);
        VIREO_ASSERT(qualifier);
        out_catalog = vireo_wstring(L"");
        out_schema = vireo_wstring(L"");
        // The whole qualifier may be a null node, which leaves catalog and schema empty. When it
        // is present it has two children, either of which may itself be omitted.
        if (!IsDdlNullNode(qualifier))
        {
            VIREO_ASSERT(2 == qualifier->GetChildCount());
            out_catalog = ReadDdlNamePart(qualifier->GetChild(0));
            out_schema = ReadDdlNamePart(qualifier->GetChild(1));
        }
        out_table = ReadDdlNamePart(in_node->GetChild(1));
        // The adjustment has to precede the existence test, so that the names tested are the very
        // ones returned to the caller.
        AEUtils::AdjustCatalogAndSchema(GetDataEngine()->GetContext(), out_catalog, out_schema, true);
        const bool exists = GetDataEngine()->DoesTableExist(out_catalog, out_schema, out_table);
        // The two flags differ in exactly two cases: a table that exists though it must not, as
        // for CREATE TABLE, and one that is missing though it is needed, as for DROP TABLE. The
        // value of exists picks the matching error.
        if (exists != in_mustExist)
        {
            ThrowDdlError(exists ? SE_ERR_TABLE_OR_VIEW_ALREADY_EXISTS : SE_ERR_TABLE_OR_VIEW_NOT_FOUND, out_table);
        }
    }

    bool AEDdlStatementBuilder::IsNameCaseSensitive(PSParseNode& in_name) const
    {
        RURExtDataEngineContext* context = GetDataEngine()->GetContext();
        // A quoted name is judged by its own property, so the same spelling can be compared
        // exactly when quoted and loosely when not.
        const RUR::RURConnPropertyKey key =
            in_name.IsQuoted() ? RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE : RUR::RUR_CONN_IDENTIFIER_CASE;
        // Only the code 3 counts as sensitive here. The mixed code 4 gives false, unlike in
        // BuildCreateTableAsSelect, where either code makes the uniqueness check exact.
        return DDL_IC_SENSITIVE == ReadDdlIdentifierCase(*context, key);
    }
}
}

#ifndef VIREO_SQLENGINE_AEDMLSTATEMENTBUILDER_H
#define VIREO_SQLENGINE_AEDMLSTATEMENTBUILDER_H

#include <set>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSNonTerminalParseNode;
    class PSParseNode;

    // The builder of data-modifying statements: searched DELETE, INSERT,
    // searched UPDATE, UPSERT, MERGE and the RETURN escape. Every build refuses a read-only data source before it
    // looks at the statement's shape, resolves the target table in a scope
    // of its own that opens the table for writing, and leaves one statement
    // node or throws. Counts, duplicates and types of the written values are
    // checked by the statement nodes as they are constructed.
    class AEDmlStatementBuilder : public AEStatementBuilderBase
    {
    public:
        // Handed the scope the target table was resolved in, once the
        // statement is stored. Implementations live on the caller's stack and
        // are never deleted through this interface.
        class IUseQueryScope
        {
        public:
            virtual void Use(Support::SharedPtr<AEQueryScope> in_queryScope) = 0;

        protected:
            ~IUseQueryScope() = default;
        };

        // A null engine raises SEInvalidArgumentException.
        explicit AEDmlStatementBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEDmlStatementBuilder() override;

        // Each replaces the product with the statement built from in_node and
        // then hands the target scope to in_useScope when one is given; a
        // callback that raises leaves the statement in the builder.
        void BuildDelete(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope);
        void BuildInsert(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope);
        void BuildUpdate(PSNonTerminalParseNode& in_node, IUseQueryScope* in_useScope);

        // The assignments of a SET list: columns resolved in in_columnScope,
        // values in in_valueScope. An absent or empty list raises
        // SEInvalidParseTreeException; a column named twice SQL error 36.
        static Support::AutoPtr<AESetClauseList> BuildSetClauseList(
            PSParseNode& in_setList,
            const Support::SharedPtr<AEQueryScope>& in_columnScope,
            const Support::SharedPtr<AEQueryScope>& in_valueScope);

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        // MERGE: the target and the source share one scope, for the ON
        // condition and the new values; SET and insert columns resolve in a
        // copy taken before the source was added, so they name target
        // columns only.
        void BuildMerge(PSNonTerminalParseNode& in_node);

        // The MERGE target, under its correlation name when it has one,
        // registered in in_targetScope and marked as updating every column.
        static Support::AutoPtr<AETable> BuildTargetTable(PSNonTerminalParseNode& in_mergeNode,
                                                          const Support::SharedPtr<AEQueryScope>& in_targetScope);

        // The insert columns and values of WHEN NOT MATCHED; both lists stay
        // as they are for a null node. A value reading a target column
        // raises SQL error 127.
        static void BuildWhenNotMatchedClause(PSParseNode& in_clause,
                                              const Support::SharedPtr<AEQueryScope>& in_columnScope,
                                              const Support::SharedPtr<AEQueryScope>& in_valueScope,
                                              AETable& in_target, Support::AutoPtr<AEValueList>& io_insertColumns,
                                              Support::AutoPtr<AEValueList>& io_insertValues);

        // The RETURN escape: the inner INSERT, UPDATE or DELETE wrapped with
        // the columns to return, resolved against its target. Where the
        // data source allows only the row identifier for the statement's
        // form, every returned column must belong to the table's best row
        // identifier (SQL error 130).
        void BuildModifiedRows(PSNonTerminalParseNode& in_node);

        // SQL error 130 naming, ascending and joined with ", ", the returned
        // columns that are not in the table's best row identifier.
        void CheckRowIdentifierColumns(const AEValueList& in_columns, const AETable& in_table);

        // UPSERT: the target and SET list as for UPDATE; the table is marked
        // upsert with the SET columns as its updated ones.
        void BuildUpsert(PSNonTerminalParseNode* in_node);

        // The column numbers the SET list assigns.
        static std::set<vireo_uint16> GetSetColumnNumbers(const AESetClauseList& in_setClauses);

        // A fresh top-level scope opening its tables as in_openType says.
        Support::SharedPtr<AEQueryScope> CreateTopScope(RURExtTableOpenType in_openType) const;

        // Child 0 of the statement as the table to write. It is registered
        // in in_targetScope unless it has a correlation name, which the
        // caller sets before registering it.
        static Support::AutoPtr<AETable> BuildNamedTable(PSNonTerminalParseNode& in_node,
                                                         const Support::SharedPtr<AEQueryScope>& in_targetScope,
                                                         bool in_hasCorrelationName);

        // The WHERE condition of in_whereNode, or AEBooleanTrue for an
        // absent one.
        static Support::AutoPtr<AEBooleanExpr> BuildCondition(
            PSParseNode* in_whereNode, const Support::SharedPtr<AEQueryScope>& in_targetScope);
    };
}
}

#endif

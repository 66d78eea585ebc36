#ifndef VIREO_SQLENGINE_ETDMLMATERIALIZER_H
#define VIREO_SQLENGINE_ETDMLMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AERowCountStatement;
    class AEValueList;
    class ETMaterializer;
    class ETSetClause;
    class ETStatement;
    class ETTable;

    // Builds the data-changing statements out of the materializer's
    // operations, for the one call that creates it: INSERT (VALUES or a
    // query), INSERT ... DEFAULT VALUES, searched DELETE, UPDATE and upsert,
    // each also with returned rows. The target is the table as materialized,
    // its columns the store's own; WHERE is built whole, and the source and
    // SET values are taken as they come, with no conversion to the target's
    // types. Other statement kinds reach the visitor's DefaultVisit.
    class ETDmlMaterializer : private AENodeVisitor
    {
    public:
        // The materializer is not owned and outlives this object.
        explicit ETDmlMaterializer(ETMaterializer& in_materializer);

        ~ETDmlMaterializer() override;

        // The new row-count statement, given up to the caller.
        Support::SharedPtr<ETStatement> Materialize(AERowCountStatement& in_statement);

        // The new modified-rows statement of the wrapped statement.
        Support::SharedPtr<ETStatement> Materialize(AEModifiedRows& in_statement);

        // A new SET clause over the clause's column number and its value.
        Support::SharedPtr<ETSetClause> Materialize(AESetClause& in_clause);

        // Whether the rows a statement returns for a parameter array form
        // one result set: the result factories' own answer, so that a
        // statement and its factory never disagree.
        bool ShouldCoalesceResultsets() const;

    private:
        ETDmlMaterializer(const ETDmlMaterializer&) = delete;
        ETDmlMaterializer& operator=(const ETDmlMaterializer&) = delete;

        void VisitInsert(AEInsert* in_node) override;
        void VisitInsertDefaults(AEInsertDefaults* in_node) override;
        void VisitSearchedDelete(AESearchedDelete* in_node) override;
        void VisitSearchedUpdate(AESearchedUpdate* in_node) override;
        void VisitSearchedUpsert(AESearchedUpsert* in_node) override;

        // A target must materialize to a table (InvalidOperation
        // "GetAsTable" otherwise).
        Support::AutoPtr<ETTable> MaterializeTarget(AETable& in_table);

        void MaterializeETSearchedUpdate(AETable& in_table, AESetClauseList& in_clauses, AEBooleanExpr& in_condition,
                                         bool in_isUpsert);

        Support::SharedPtr<ETStatement> TakeStatement();

        ETMaterializer& m_materializer;
        Support::SharedPtr<ETStatement> m_etDmlStatement;

        // Of the modified-rows statement being built; null for a row count.
        AEValueList* m_returnedColumns;
    };
}
}

#endif

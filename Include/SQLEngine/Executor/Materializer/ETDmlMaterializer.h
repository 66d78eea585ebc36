#ifndef VIREO_SQLENGINE_ETDMLMATERIALIZER_H
#define VIREO_SQLENGINE_ETDMLMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AERowCountStatement;
    class AEValueList;
    class ETBooleanExpr;
    class ETMaterializer;
    class ETPushDownContainer;
    class ETRelationalExpr;
    class ETSetClause;
    class ETStatement;
    class ETTable;
    class ETUpdatableRelationalExpr;
    class IPushDownFilter;

    // Builds the data-changing statements out of the materializer's
    // operations, for the one statement (or SET clause) it is created for:
    // INSERT (VALUES or a query), INSERT ... DEFAULT VALUES, searched DELETE,
    // UPDATE and upsert, each also with returned rows. An INSERT target must
    // be a plain or cached table, the others' an updatable relation (the
    // engine assertion otherwise). A recursive INSERT caches its whole source
    // before the first row goes in, unless the data source's cursors are
    // insensitive (RUR_CONN_CURSOR_SENSITIVITY 1); source and SET values are
    // converted to the target columns' types, lengths included. The WHERE
    // conjuncts are offered to the target, and only those it refuses are
    // built. An upsert whose SET value reads the target raises 42000
    // "UPSERTValueExpressionReferencesTable". Other statement kinds reach the
    // visitor's DefaultVisit.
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

        // A new SET clause over the clause's column number and its value,
        // converted to the column's type (lengths included); a character or
        // binary value longer than its column is left whole, so that the
        // store refuses it (22001) rather than a conversion cutting it with a
        // warning. Only on an instance that has served no modified-rows
        // statement.
        Support::SharedPtr<ETSetClause> Materialize(AESetClause& in_clause);

        // Whether the rows a statement returns for a parameter array form
        // one result set (RUR_CONN_PARAM_ARRAY_SELECTS 2): the result
        // factories' own answer, so that a statement and its factory never
        // disagree.
        bool ShouldCoalesceResultsets() const;

    private:
        ETDmlMaterializer(const ETDmlMaterializer&) = delete;
        ETDmlMaterializer& operator=(const ETDmlMaterializer&) = delete;

        void VisitInsert(AEInsert* in_node) override;
        void VisitInsertDefaults(AEInsertDefaults* in_node) override;
        void VisitSearchedDelete(AESearchedDelete* in_node) override;
        void VisitSearchedUpdate(AESearchedUpdate* in_node) override;
        void VisitSearchedUpsert(AESearchedUpsert* in_node) override;

        // The INSERT and INSERT DEFAULT VALUES target, marked re-openable;
        // anything but a table fails the assertion.
        Support::AutoPtr<ETTable> MaterializeInsertTarget(AETable& in_table);

        // The source, cached first when the insert reads its own target or
        // is a query, converted to the listed columns' types (else the
        // table's). out_checksFirst: the source may give more than one row,
        // all of whose values are read and checked before the first goes in
        // (a query's from the cache, VALUES rows as they are).
        Support::AutoPtr<ETRelationalExpr> MaterializeInsertValues(AEInsert* in_node, bool& out_checksFirst);

        // The DELETE, UPDATE and upsert target, offered the WHERE conjuncts
        // (one filter each, into io_filters, through io_container) and
        // marked re-openable; not updatable fails the assertion.
        Support::AutoPtr<ETUpdatableRelationalExpr> MaterializeSearchedTarget(
            AETable& in_table, AEBooleanExpr& in_condition, ETPushDownContainer& io_container,
            Support::AutoVector<IPushDownFilter>& io_filters);

        // The conjuncts the target refused, ANDed; TRUE when it took them all.
        Support::AutoPtr<ETBooleanExpr> MaterializeCondition(AEBooleanExpr& in_condition,
                                                             ETPushDownContainer& in_container);

        // Shared by UPDATE and upsert; in_node must be one of them.
        void MaterializeETSearchedUpdate(AERowCountStatement& in_node, AETable& in_table,
                                         AESetClauseList& in_clauses, AEBooleanExpr& in_condition);

        Support::SharedPtr<ETStatement> TakeStatement();

        ETMaterializer& m_materializer;
        Support::SharedPtr<ETStatement> m_etDmlStatement;

        // Of the modified-rows statement being built; null for a row count.
        AEValueList* m_returnedColumns;
    };
}
}

#endif

#ifndef VIREO_SQLENGINE_ETDDLMATERIALIZER_H
#define VIREO_SQLENGINE_ETDDLMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERowCountStatement;
    class ETMaterializer;
    class ETStatement;

    // Builds the data-definition statements for the one call that creates
    // it: CREATE TABLE (sharing the node's TableSpecification), CREATE TABLE AS
    // SELECT (a TableSpecification derived from the materialized query), CREATE
    // INDEX, DROP INDEX and DROP TABLE, each handing the node's arguments
    // through. Other statement kinds reach the visitor's DefaultVisit.
    class ETDdlMaterializer : private AENodeVisitor
    {
    public:
        // The materializer is not owned and outlives this object.
        explicit ETDdlMaterializer(ETMaterializer& in_materializer);

        ~ETDdlMaterializer() override;

        // The new statement, given up to the caller. For CREATE TABLE AS
        // SELECT the query's columns are named by the node's column list
        // (names beyond the query's columns are ignored; a shorter non-empty
        // list fails the assertion) or, with none, keep the query's names; a
        // column is unnamed exactly when its name is null.
        Support::SharedPtr<ETStatement> Materialize(AERowCountStatement& in_statement);

    private:
        ETDdlMaterializer(const ETDdlMaterializer&) = delete;
        ETDdlMaterializer& operator=(const ETDdlMaterializer&) = delete;

        void VisitCreateIndex(AECreateIndex* in_node) override;
        void VisitCreateTable(AECreateTable* in_node) override;
        void VisitCreateTableAsSelect(AECreateTableAsSelect* in_node) override;
        void VisitDropIndex(AEDropIndex* in_node) override;
        void VisitDropTable(AEDropTable* in_node) override;

        ETMaterializer& m_materializer;
        Support::SharedPtr<ETStatement> m_etDdlStatement;
    };
}
}

#endif

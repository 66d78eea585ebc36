#ifndef VIREO_SQLENGINE_ETSTATEMENTMATERIALIZER_H
#define VIREO_SQLENGINE_ETSTATEMENTMATERIALIZER_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;
    class ETMaterializer;
    class ETStatement;

    // Sends one statement to the materializer's operation for its kind, with
    // the statement named on the executor context as the one being
    // materialized for the span of the visit. ALTER TABLE, CREATE VIEW, DROP
    // VIEW, GRANT, MERGE, REVOKE, SET CATALOG and SET SCHEMA raise
    // SEInvalidOperationException naming the visit; other node kinds reach
    // the visitor's DefaultVisit.
    class ETStatementMaterializer : private AENodeVisitor
    {
    public:
        // A null materializer raises SEInvalidArgumentException; it is not
        // owned.
        explicit ETStatementMaterializer(ETMaterializer* in_materializer);

        ~ETStatementMaterializer() override;

        // The new statement, given up to the caller. A null statement raises
        // SEInvalidArgumentException; so does the executor context while it
        // names another statement, and its mark is then left as it was.
        Support::SharedPtr<ETStatement> Materialize(AEStatement* in_aet);

    private:
        ETStatementMaterializer(const ETStatementMaterializer&) = delete;
        ETStatementMaterializer& operator=(const ETStatementMaterializer&) = delete;

        void VisitModifiedRows(AEModifiedRows* in_node) override;
        void VisitAlterTable(AEAlterTable* in_node) override;
        void VisitCreateIndex(AECreateIndex* in_node) override;
        void VisitCreateTable(AECreateTable* in_node) override;
        void VisitCreateTableAsSelect(AECreateTableAsSelect* in_node) override;
        void VisitCreateView(AECreateView* in_node) override;
        void VisitDropIndex(AEDropIndex* in_node) override;
        void VisitDropTable(AEDropTable* in_node) override;
        void VisitDropView(AEDropView* in_node) override;
        void VisitGrant(AEGrant* in_node) override;
        void VisitInsert(AEInsert* in_node) override;
        void VisitInsertDefaults(AEInsertDefaults* in_node) override;
        void VisitMerge(AEMerge* in_node) override;
        void VisitProcedureCall(AEProcedureCall* in_node) override;
        void VisitQuery(AEQuery* in_node) override;
        void VisitRevoke(AERevoke* in_node) override;
        void VisitSearchedDelete(AESearchedDelete* in_node) override;
        void VisitSearchedUpdate(AESearchedUpdate* in_node) override;
        void VisitSearchedUpsert(AESearchedUpsert* in_node) override;
        void VisitSetCatalog(AESetCatalog* in_node) override;
        void VisitSetSchema(AESetSchema* in_node) override;

        ETMaterializer* m_materializer;
        Support::SharedPtr<ETStatement> m_etStatement;
    };
}
}

#endif

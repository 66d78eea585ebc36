#ifndef VIREO_SQLENGINE_ETMATERIALIZER_H
#define VIREO_SQLENGINE_ETMATERIALIZER_H

#include <map>
#include <set>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class ILogger;
}

namespace SQLEngine
{
    class AEAdd;
    class AEAggrFunction;
    class AEAggregate;
    class AEAlterTable;
    class AEAnd;
    class AEBooleanExpr;
    class AEBooleanTrue;
    class AEBooleanValueExpr;
    class AEColumn;
    class AEComparison;
    class AECountStarAggrFunction;
    class AECreateIndex;
    class AECreateTable;
    class AECreateTableAsSelect;
    class AECreateView;
    class AECrossJoin;
    class AECustomAggregateFn;
    class AECustomScalarFn;
    class AEDefault;
    class AEDistinct;
    class AEDivide;
    class AEDropIndex;
    class AEDropTable;
    class AEDropView;
    class AEDummyTable;
    class AEExcept;
    class AEExistsPredicate;
    class AEGrant;
    class AEInPredicate;
    class AEInsert;
    class AEInsertDefaults;
    class AEInsertionTable;
    class AEIntersect;
    class AEIntervalLiteral;
    class AEJoin;
    class AELikePredicate;
    class AELiteral;
    class AEMerge;
    class AEModifiedRows;
    class AEMultiply;
    class AENativeRelationalExpr;
    class AENativeValueExpr;
    class AENegate;
    class AENot;
    class AENull;
    class AENullPredicate;
    class AEOr;
    class AEParameter;
    class AEProcedure;
    class AEProcedureCall;
    class AEProject;
    class AEProxyColumn;
    class AEQuantifiedComparison;
    class AEQuery;
    class AERelationalExpr;
    class AERename;
    class AERevoke;
    class AEScalarFn;
    class AESearchedCase;
    class AESearchedDelete;
    class AESearchedUpdate;
    class AESearchedUpsert;
    class AESearchedWhenClause;
    class AESelect;
    class AESetCatalog;
    class AESetClause;
    class AESetClauseList;
    class AESetSchema;
    class AESimpleCase;
    class AESimpleWhenClause;
    class AESort;
    class AEStatement;
    class AESubQuery;
    class AESubtract;
    class AETable;
    class AETableConstructor;
    class AETop;
    class AETopNSort;
    class AEUnion;
    class AEUnpivot;
    class AEValueExpr;
    class AEValueList;
    class AEValueSubQuery;
    class ETBooleanExpr;
    class ETMaterializerContext;
    class ETRelationalExpr;
    class ETSetClause;
    class ETSetClauseList;
    class ETStatement;
    class ETValueExpr;
    class ETValueList;
    class IFunctorFactory;
    class IPushDownContainer;
    class RURExtExecutorContext;

    // Turns an optimized algebraic statement into an execution tree for the
    // executor context it is made on. The pure operations build one node
    // kind each; the non-virtual ones send sub-trees through the node
    // dispatchers to them and assemble the statements. Every operation
    // returns a new node that the caller owns; value nodes are counted and
    // come in a SharedPtr. A relational operation's container carries what
    // the enclosing operator offers for push-down and may be null.
    class ETMaterializer
    {
    public:
        // A null context fails the assertion "in_context".
        explicit ETMaterializer(RURExtExecutorContext* in_context);

        // Destroys the materializer context.
        virtual ~ETMaterializer();

        // Fails the assertion "m_executorContext" when there is none.
        RURExtExecutorContext* GetExecutorContext() const;

        // The connection of the statement being materialized.
        RUR::IConnection* GetConnection() const;

        // The executor context's RUR log.
        Support::ILogger* GetRURLog() const;

        // The data engine's functor factory, taken at construction; may be
        // null.
        IFunctorFactory* GetFunctorFactory() const;

        // The context of the statement materialized last, kept until the
        // next Materialize; null before the first one, or after it was taken
        // by another materializer.
        ETMaterializerContext* GetMaterializerContext() const;

        // Moves the other's context into this one; the other is left with
        // none. This one's previous context is destroyed unless it is the one
        // taken. Taking from itself changes nothing.
        void TakeMaterializerContext(ETMaterializer* in_other);

        // A new statement, with a fresh materializer context that stays with
        // this materializer until the next call; a null statement fails the
        // assertion "in_aet".
        Support::SharedPtr<ETStatement> Materialize(AEStatement* in_aet);

        // Each of these fails the assertion "in_node" on a null node.
        Support::AutoPtr<ETRelationalExpr> MaterializeRelationalExpr(AERelationalExpr* in_node,
                                                                     IPushDownContainer* in_container);
        Support::AutoPtr<ETBooleanExpr> MaterializeBooleanExpr(AEBooleanExpr* in_node);

        // Only the top-level conjuncts that are members of the set, in their
        // order; ETBooleanTrue when none is.
        Support::AutoPtr<ETBooleanExpr> MaterializeBooleanExpr(AEBooleanExpr* in_node,
                                                               const std::set<AEBooleanExpr*>& in_conjuncts);

        // A node that carries the NULL-literal flag becomes a new ETNull
        // without being dispatched or recorded. A node shared by ShareValues
        // is built at its first materialization and every materialization
        // reads that one node through its cache.
        Support::SharedPtr<ETValueExpr> MaterializeValueExpr(AEValueExpr* in_node);

        // The operands a CASE reads in two places (NULLIF's compared one,
        // COALESCE's results): from now on until TakeSharedValues each is
        // built once, so that a value that changes per read (RAND, a clock)
        // is read once per evaluation for both, and nested forms hold each
        // operand once.
        void ShareValues(const std::vector<AEValueExpr*>& in_values);

        // Ends ShareValues for the values and gives the caches of those that
        // were built, whose owner opens them and clears them after each
        // evaluation.
        std::vector<Support::SharedPtr<ETCachedValueExpr>> TakeSharedValues(const std::vector<AEValueExpr*>& in_values);

        // The elements in list order; a partly built list is destroyed on any
        // exception.
        Support::AutoPtr<ETValueList> MaterializeValueList(AEValueList* in_node);
        Support::AutoPtr<ETSetClauseList> MaterializeSetClauseList(AESetClauseList* in_node);

        // The query operation must be present ("queryOp") and relational
        // (SEInvalidArgumentException otherwise). The memory manager is
        // built after the whole tree.
        Support::SharedPtr<ETStatement> MaterializeQuery(AEQuery* in_node);
        Support::SharedPtr<ETStatement> MaterializeProcedureCall(AEProcedureCall* in_node);

        // Built by a DML materializer over this one.
        Support::SharedPtr<ETStatement> MaterializeInsert(AEInsert* in_node);
        Support::SharedPtr<ETStatement> MaterializeInsertDefaults(AEInsertDefaults* in_node);
        Support::SharedPtr<ETStatement> MaterializeSearchedDelete(AESearchedDelete* in_node);
        Support::SharedPtr<ETStatement> MaterializeSearchedUpdate(AESearchedUpdate* in_node);
        Support::SharedPtr<ETStatement> MaterializeSearchedUpsert(AESearchedUpsert* in_node);
        Support::SharedPtr<ETStatement> MaterializeModifiedRows(AEModifiedRows* in_node);

        // Built by a DDL materializer over this one.
        Support::SharedPtr<ETStatement> MaterializeCreateIndex(AECreateIndex* in_node);
        Support::SharedPtr<ETStatement> MaterializeCreateTable(AECreateTable* in_node);
        Support::SharedPtr<ETStatement> MaterializeCreateTableAsSelect(AECreateTableAsSelect* in_node);
        Support::SharedPtr<ETStatement> MaterializeDropIndex(AEDropIndex* in_node);
        Support::SharedPtr<ETStatement> MaterializeDropTable(AEDropTable* in_node);

        // The statements the engine does not execute: each raises
        // SEInvalidOperationException naming itself (MaterializeGrant also for
        // a null node; the others assert "in_node" first).
        [[noreturn]] void MaterializeAlterTable(AEAlterTable* in_node);
        [[noreturn]] void MaterializeCreateView(AECreateView* in_node);
        [[noreturn]] void MaterializeDropView(AEDropView* in_node);
        [[noreturn]] void MaterializeGrant(AEGrant* in_node);
        [[noreturn]] void MaterializeMerge(AEMerge* in_node);
        [[noreturn]] void MaterializeRevoke(AERevoke* in_node);
        [[noreturn]] void MaterializeSetCatalog(AESetCatalog* in_node);
        [[noreturn]] void MaterializeSetSchema(AESetSchema* in_node);

        // One operation per algebraic node kind, in this order; the node is
        // never null.
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeBooleanValue(AEBooleanValueExpr* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeExistsPredicate(AEExistsPredicate* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeLikePredicate(AELikePredicate* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* in_node) = 0;
        virtual Support::AutoPtr<ETBooleanExpr> MaterializeQuantifiedComparison(AEQuantifiedComparison* in_node) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeAggregate(AEAggregate* in_node,
                                                                        IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* in_node,
                                                                        IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeDistinct(AEDistinct* in_node,
                                                                       IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeDummyTable(AEDummyTable* in_node,
                                                                         IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeExcept(AEExcept* in_node,
                                                                     IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeIntersect(AEIntersect* in_node,
                                                                        IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* in_node,
                                                                   IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node,
                                                                      IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeNativeRelationalExpr(
            AENativeRelationalExpr* in_node, IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* in_node,
                                                                     IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeSort(AESort* in_node,
                                                                   IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* in_node,
                                                                       IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* in_node,
                                                                    IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeTableConstructor(AETableConstructor* in_node,
                                                                               IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeTop(AETop* in_node,
                                                                  IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeTopNSort(AETopNSort* in_node,
                                                                       IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeUnion(AEUnion* in_node,
                                                                    IPushDownContainer* in_container) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeUnpivot(AEUnpivot* in_node) = 0;
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable* in_node,
                                                                             IPushDownContainer* in_container) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeAdd(AEAdd* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeCustomAggregateFn(AECustomAggregateFn* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeCustomScalarFn(AECustomScalarFn* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeDefault(AEDefault* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeDivide(AEDivide* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeIntervalLiteral(AEIntervalLiteral* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeMultiply(AEMultiply* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeNativeValue(AENativeValueExpr* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeNegate(AENegate* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeNull(AENull* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeParameter(AEParameter* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeScalarFn(AEScalarFn* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeSearchedCase(AESearchedCase* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeSearchedWhenClause(AESearchedWhenClause* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeSimpleCase(AESimpleCase* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeSimpleWhenClause(AESimpleWhenClause* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeSubtract(AESubtract* in_node) = 0;
        virtual Support::SharedPtr<ETValueExpr> MaterializeValueSubQuery(AEValueSubQuery* in_node) = 0;
        // The procedure's result relation.
        virtual Support::AutoPtr<ETRelationalExpr> MaterializeProcedure(AEProcedure* in_node) = 0;
        // Reached only from MaterializeSetClauseList.
        virtual Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* in_node) = 0;

    private:
        ETMaterializer(const ETMaterializer&) = delete;
        ETMaterializer& operator=(const ETMaterializer&) = delete;

        RURExtExecutorContext* m_executorContext;

        // Not owned.
        IFunctorFactory* m_functorFactory;

        Support::AutoPtr<ETMaterializerContext> m_materializerContext;

        // By ShareValues; null until built.
        std::map<const AEValueExpr*, Support::SharedPtr<ETCachedValueExpr>> m_sharedValues;
    };
}
}

#endif

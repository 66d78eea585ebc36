#ifndef VIREO_TESTS_TESTETMATERIALIZERVALUEPREDICATES_H
#define VIREO_TESTS_TESTETMATERIALIZERVALUEPREDICATES_H

#include "support/TestSqlDataEngine/TestETMaterializerComparing.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The harness materializer (building mode) with the engine's own values
    // and predicates behind their slots: relations are built by the harness,
    // values and every predicate by the engine. Proxy columns stay the
    // harness's: its aggregations bind them to what they build.
    class TestETMaterializerValuePredicates : public TestETMaterializerComparing
    {
    public:
        explicit TestETMaterializerValuePredicates(SQLEngine::RURExtExecutorContext* in_context);

        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeAnd(SQLEngine::AEAnd* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeBooleanValue(SQLEngine::AEBooleanValueExpr* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeBooleanTrue(SQLEngine::AEBooleanTrue* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeExistsPredicate(SQLEngine::AEExistsPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeLikePredicate(SQLEngine::AELikePredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeNot(SQLEngine::AENot* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeNullPredicate(SQLEngine::AENullPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeOr(SQLEngine::AEOr* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAggrFunction(SQLEngine::AEAggrFunction* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeColumn(SQLEngine::AEColumn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCountStarAggrFunction(SQLEngine::AECountStarAggrFunction* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCustomAggregateFn(SQLEngine::AECustomAggregateFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCustomScalarFn(SQLEngine::AECustomScalarFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeDefault(SQLEngine::AEDefault* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeLiteral(SQLEngine::AELiteral* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeIntervalLiteral(SQLEngine::AEIntervalLiteral* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNativeValue(SQLEngine::AENativeValueExpr* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNull(SQLEngine::AENull* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeParameter(SQLEngine::AEParameter* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeRename(SQLEngine::AERename* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeScalarFn(SQLEngine::AEScalarFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSearchedCase(SQLEngine::AESearchedCase* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSearchedWhenClause(SQLEngine::AESearchedWhenClause* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSimpleCase(SQLEngine::AESimpleCase* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSimpleWhenClause(SQLEngine::AESimpleWhenClause* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValueSubQuery(SQLEngine::AEValueSubQuery* in_node) override;
        Support::SharedPtr<SQLEngine::ETSetClause> MaterializeSetClause(SQLEngine::AESetClause* in_node) override;
    };
}
}

#endif

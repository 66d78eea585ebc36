#include "SQLEngine/Executor/Materializer/ETJoinMaterializer.h"

#include <atomic>
#include <set>
#include <utility>
#include <vector>

#include "RUR/IDriver.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/HHInfoCreator.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const JOIN_MATERIALIZER_FILE = "Executor/Materializer/ETJoinMaterializer";

        typedef std::set<AERelationalExpr*> JmRelationSet;
        // Keyed by node identity.
        typedef std::set<AEBooleanExpr*> JmConjunctSet;

        // Offers the conjuncts by join type, materializes the outer operand,
        // then the inner, and sorts the conjuncts by whether an operand
        // applied them. Returns whether the inner operand reads relations
        // outside itself.
        bool JmMaterializeJoinOperands(ETMaterializer& in_materializer, ETPushDownContainer& in_joinContainer,
                                       AEJoinType in_joinType, AERelationalExpr& in_outerOperand,
                                       const JmRelationSet& in_outerRelations,
                                       AutoPtr<ETRelationalExpr>& io_outerResult, AERelationalExpr& in_innerOperand,
                                       const JmRelationSet& in_innerRelations,
                                       AutoPtr<ETRelationalExpr>& io_innerResult, AEBooleanExpr* in_joinCondition,
                                       JmConjunctSet& out_handled, JmConjunctSet& out_unhandled)
        {
            AutoVector<IPushDownFilter> conjuncts;
            if (nullptr != in_joinCondition)
            {
                ETMaterializerUtils::SplitFilterForPushDown(in_joinCondition, conjuncts);
            }
            std::vector<IPushDownFilter*> readsInner;
            std::vector<IPushDownFilter*> others;
            for (IPushDownFilter* conjunct : conjuncts)
            {
                (AETreeSearcher::AreRelationsReferencedInSubTree(in_innerRelations, conjunct->GetFilter()) ? readsInner
                                                                                                : others)
                    .push_back(conjunct);
            }
            ETPushDownContainer outerContainer(&in_joinContainer, in_outerRelations);
            ETPushDownContainer innerContainer(&in_joinContainer, in_innerRelations);
            switch (in_joinType)
            {
                case AE_INNER_JOIN:
                    innerContainer.AddFilters(readsInner.begin(), readsInner.end());
                    outerContainer.AddFilters(others.begin(), others.end());
                    break;
                case AE_LEFT_OUTER_JOIN:
                case AE_RIGHT_OUTER_JOIN:
                    // What reads only the preserved side must still keep its
                    // rows, so only the null-supplying side filters.
                    innerContainer.AddFilters(readsInner.begin(), readsInner.end());
                    break;
                case AE_FULL_OUTER_JOIN:
                    break;
                default:
                    AE_THROW_INVALID_AET(JOIN_MATERIALIZER_FILE);
            }
            io_outerResult = in_materializer.MaterializeRelationalExpr(&in_outerOperand, &outerContainer);
            io_innerResult = in_materializer.MaterializeRelationalExpr(&in_innerOperand, &innerContainer);
            out_handled.clear();
            out_unhandled.clear();
            for (IPushDownFilter* conjunct : conjuncts)
            {
                (conjunct->WasPushedDown() ? out_handled : out_unhandled).insert(conjunct->GetFilter());
            }
            return !innerContainer.GetSubTreeDependencies().empty();
        }

        // Column references of the statement outside the join, then those of
        // the condition, now read the new node.
        void JmUpdateColumnReferences(ETMaterializer& in_materializer, AEBooleanExpr* in_joinCondition,
                                      AERelationalExpr& in_aeJoin, ETRelationalExpr& in_etJoin)
        {
            AEStatement* statement = in_materializer.GetExecutorContext()->GetCurrentlyMaterializingStatement();
            VIREO_ASSERT_MSG(nullptr != statement, "%s", "statement");
            ETMaterializerUtils::UpdateColumnReferences(*statement, &in_aeJoin, in_aeJoin, in_etJoin);
            if (nullptr != in_joinCondition)
            {
                ETMaterializerUtils::UpdateColumnReferences(*in_joinCondition, nullptr, in_aeJoin, in_etJoin);
            }
        }

        void JmAssertOperands(const AutoPtr<ETRelationalExpr>& in_leftOperand,
                              const AutoPtr<ETRelationalExpr>& in_rightOperand)
        {
            VIREO_ASSERT_MSG(!in_leftOperand.IsNull(), "%s", "!in_leftOperand.IsNull()");
            VIREO_ASSERT_MSG(!in_rightOperand.IsNull(), "%s", "!in_rightOperand.IsNull()");
        }

        AutoPtr<ETRelationalExpr> JmBuildNestedLoopJoin(ETMaterializer& in_materializer, AEJoin& in_aeJoin,
                                                        AutoPtr<ETRelationalExpr> in_leftOperand,
                                                        AutoPtr<ETRelationalExpr> in_rightOperand,
                                                        AutoPtr<ETBooleanExpr> in_condition)
        {
            JmAssertOperands(in_leftOperand, in_rightOperand);
            const AEJoinType joinType = in_aeJoin.GetJoinType();
            if (in_condition.IsNull() && (AE_INNER_JOIN != joinType))
            {
                in_condition = AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
            }
            AutoPtr<ETRelationalExpr> node;
            switch (joinType)
            {
                case AE_INNER_JOIN:
                    node = in_condition.IsNull()
                               ? AutoPtr<ETRelationalExpr>(
                                     new ETCrossJoin(std::move(in_leftOperand), std::move(in_rightOperand)))
                               : AutoPtr<ETRelationalExpr>(new ETInnerJoin(
                                     std::move(in_leftOperand), std::move(in_rightOperand), std::move(in_condition)));
                    break;
                case AE_LEFT_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(new ETLeftOuterJoin(
                        std::move(in_leftOperand), std::move(in_rightOperand), std::move(in_condition)));
                    break;
                case AE_RIGHT_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(new ETRightOuterJoin(
                        std::move(in_leftOperand), std::move(in_rightOperand), std::move(in_condition)));
                    break;
                case AE_FULL_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(new ETFullOuterJoin(
                        std::move(in_leftOperand), std::move(in_rightOperand), std::move(in_condition)));
                    break;
                default:
                    AE_THROW_INVALID_AET(JOIN_MATERIALIZER_FILE);
            }
            in_aeJoin.SetMaterializedExpr(node.Get());
            JmUpdateColumnReferences(in_materializer, in_aeJoin.GetJoinCond(), in_aeJoin, *node);
            return node;
        }

        // The key pairs of one join as HHInfoCreator found them, the outer
        // operand's keys first.
        struct JmHashKeys
        {
            std::vector<AEValueExpr*> m_outerKeys;
            std::vector<AEValueExpr*> m_innerKeys;
            std::vector<AEComparison*> m_comparisons;
        };

        AutoPtr<ETConditionedJoin> JmBuildHybridHashJoin(ETMaterializer& in_materializer, AEJoin& in_aeJoin,
                                                         const JmHashKeys& in_keys,
                                                         AutoPtr<ETRelationalExpr> in_leftOperand,
                                                         AutoPtr<ETRelationalExpr> in_rightOperand)
        {
            RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
            IWarningListener* listener = context.GetWarningListener();
            AutoPtr<ETValueList> outerKeys(new ETValueList());
            AutoPtr<ETValueList> innerKeys(new ETValueList());
            AutoVector<SqlTypeMetadata> keyTypes;
            AutoVector<RUR::RURColumnMetadata> keyColumns;
            for (size_t i = 0; i < in_keys.m_comparisons.size(); ++i)
            {
                SharedPtr<ETValueExpr> outerKey = in_materializer.MaterializeValueExpr(in_keys.m_outerKeys[i]);
                SharedPtr<ETValueExpr> innerKey = in_materializer.MaterializeValueExpr(in_keys.m_innerKeys[i]);
                AEComparison& comparison = *in_keys.m_comparisons[i];
                // Both sides hash in the type they are compared in.
                const SqlTypeMetadata& type = *comparison.GetMetadata();
                ETMaterializerUtils::AddConversionNode(in_keys.m_outerKeys[i], type, outerKey, listener, false,
                                                       in_materializer.GetConnection());
                ETMaterializerUtils::AddConversionNode(in_keys.m_innerKeys[i], type, innerKey, listener, false,
                                                       in_materializer.GetConnection());
                outerKeys->AddNode(outerKey);
                innerKeys->AddNode(innerKey);
                AutoPtr<SqlTypeMetadata> typeCopy(type.Clone());
                keyTypes.push_back(typeCopy.Get());
                typeCopy.Relinquish();
                AutoPtr<RUR::RURColumnMetadata> columnCopy(comparison.GetColumnMetadata()->Clone());
                keyColumns.push_back(columnCopy.Get());
                columnCopy.Relinquish();
            }
            AutoPtr<ETValueList>* leftKeys = &outerKeys;
            AutoPtr<ETValueList>* rightKeys = &innerKeys;
            if (AE_RIGHT_OUTER_JOIN == in_aeJoin.GetJoinType())
            {
                // The outer operand is the right one.
                std::swap(leftKeys, rightKeys);
            }
            JmAssertOperands(in_leftOperand, in_rightOperand);
            IFunctorFactory* functors = in_materializer.GetFunctorFactory();
            VIREO_ASSERT_MSG(nullptr != functors, "%s", "m_functorFactory");
            VIREO_ASSERT_MSG(nullptr != listener, "%s", "listener");
            const std::atomic<bool>& isCanceled = context.IsCanceled();
            AutoPtr<IJoinAlgorithmAdapter> algorithm(new HybridHashJoinAlgorithm(
                context, *in_leftOperand, *in_rightOperand, std::move(*leftKeys), std::move(*rightKeys),
                in_aeJoin.GetJoinType(), keyTypes, keyColumns, *listener, *context.GetDataEngineContext(), *functors,
                isCanceled));
            AutoPtr<ETConditionedJoin> node(new ETConditionedJoin(AutoPtr<ETBooleanExpr>(), std::move(in_leftOperand),
                                                                  std::move(in_rightOperand), std::move(algorithm),
                                                                  isCanceled));
            in_aeJoin.SetMaterializedExpr(node.Get());
            JmUpdateColumnReferences(in_materializer, in_aeJoin.GetJoinCond(), in_aeJoin, *node);
            return node;
        }

        // Block-join files are plain row lists: never written when swap
        // files must be encrypted.
        bool JmSwapMustBeEncrypted()
        {
            RUR::IDriver* driver = RUR::RURDriverSingleton::GetRURDriver();
            const AttributeData* encrypt =
                (nullptr == driver) ? nullptr : driver->GetProperty(RUR::RUR_DRIVER_ENCRYPT_SWAP_FILE);
            return (nullptr != encrypt) && (1 == encrypt->GetUInt32Value());
        }

        // Null, with the operands untouched, when no block-join folder may
        // be used.
        AutoPtr<ETConditionedJoin> JmBuildChilbertBlockJoin(ETMaterializer& in_materializer,
                                                            AERelationalExpr& in_aeJoin, AEJoinType in_joinType,
                                                            AEBooleanExpr* in_joinCondition,
                                                            AutoPtr<ETRelationalExpr>& io_leftOperand,
                                                            AutoPtr<ETRelationalExpr>& io_rightOperand)
        {
            JmAssertOperands(io_leftOperand, io_rightOperand);
            if (JmSwapMustBeEncrypted() || RUR::RURDriverSingleton::GetChilbertFilePath().IsNull())
            {
                return AutoPtr<ETConditionedJoin>();
            }
            RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
            AutoPtr<IJoinAlgorithmAdapter> algorithm(new CBJoinAlgorithm(
                context, *context.GetMemoryContext(), *io_leftOperand, *io_rightOperand, in_joinType));
            AutoPtr<ETConditionedJoin> node(new ETConditionedJoin(AutoPtr<ETBooleanExpr>(), std::move(io_leftOperand),
                                                                  std::move(io_rightOperand), std::move(algorithm),
                                                                  context.IsCanceled()));
            in_aeJoin.SetMaterializedExpr(node.Get());
            JmUpdateColumnReferences(in_materializer, in_joinCondition, in_aeJoin, *node);
            return node;
        }

        AutoPtr<ETConditionedJoin> JmBuildNestedBlockJoin(ETMaterializer& in_materializer,
                                                          AERelationalExpr& in_aeJoin, AEJoinType in_joinType,
                                                          AEBooleanExpr* in_joinCondition,
                                                          AutoPtr<ETRelationalExpr> in_leftOperand,
                                                          AutoPtr<ETRelationalExpr> in_rightOperand)
        {
            JmAssertOperands(in_leftOperand, in_rightOperand);
            RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
            AutoPtr<IJoinAlgorithmAdapter> algorithm(
                new NBJoinAlgorithm(*context.GetMemoryContext(), *context.GetDataEngineContext(), *in_leftOperand,
                                    *in_rightOperand, in_joinType, context.IsCanceled(), true));
            AutoPtr<ETConditionedJoin> node(new ETConditionedJoin(AutoPtr<ETBooleanExpr>(), std::move(in_leftOperand),
                                                                  std::move(in_rightOperand), std::move(algorithm),
                                                                  context.IsCanceled()));
            in_aeJoin.SetMaterializedExpr(node.Get());
            JmUpdateColumnReferences(in_materializer, in_joinCondition, in_aeJoin, *node);
            return node;
        }

        // The context's own registration: the join's memory belongs to the
        // scope open now.
        AutoPtr<ETRelationalExpr> JmRegistered(ETMaterializer& in_materializer, AERelationalExpr& in_aeJoin,
                                               AutoPtr<ETConditionedJoin> in_join)
        {
            ETMaterializerContext* context = in_materializer.GetMaterializerContext();
            VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
            context->AddMemConsumer(in_join.Get());
            in_aeJoin.SetMaterializedExpr(in_join.Get());
            return AutoPtr<ETRelationalExpr>(in_join.Relinquish());
        }

        JmRelationSet JmUnion(const JmRelationSet& in_first, const JmRelationSet& in_second)
        {
            JmRelationSet all(in_first);
            all.insert(in_second.begin(), in_second.end());
            return all;
        }
    }

    ETJoinMaterializer::ETJoinMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETJoinMaterializer::MaterializeJoin(AEJoin* in_join, IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_join, "%s", "in_join");
        AEJoin& join = *in_join;
        const AEJoinType joinType = join.GetJoinType();
        // The outer operand is the one whose every row the result keeps.
        const bool rightIsOuter = (AE_RIGHT_OUTER_JOIN == joinType);
        AERelationalExpr& outerOperand = rightIsOuter ? *join.GetRightOperand() : *join.GetLeftOperand();
        AERelationalExpr& innerOperand = rightIsOuter ? *join.GetLeftOperand() : *join.GetRightOperand();
        const JmRelationSet outerRelations = AETreeSearcher::GetAllRelationsInSubtree(&outerOperand);
        const JmRelationSet innerRelations = AETreeSearcher::GetAllRelationsInSubtree(&innerOperand);
        ETPushDownContainer joinContainer(in_container, JmUnion(outerRelations, innerRelations));

        AEBooleanExpr* joinCondition = join.GetJoinCond();
        AutoPtr<ETRelationalExpr> outerResult;
        AutoPtr<ETRelationalExpr> innerResult;
        JmConjunctSet handled;
        JmConjunctSet unhandled;
        const bool hasSubtreeDependencies =
            JmMaterializeJoinOperands(m_materializer, joinContainer, joinType, outerOperand, outerRelations,
                                      outerResult, innerOperand, innerRelations, innerResult, joinCondition, handled,
                                      unhandled);
        AutoPtr<ETRelationalExpr>& leftResult = rightIsOuter ? innerResult : outerResult;
        AutoPtr<ETRelationalExpr>& rightResult = rightIsOuter ? outerResult : innerResult;

        // An inner operand that reads the outer row must be read again for
        // each outer row, handled conjuncts or not: a nested loop.
        if (hasSubtreeDependencies || unhandled.empty())
        {
            AutoPtr<ETBooleanExpr> residual;
            if (!unhandled.empty())
            {
                residual = m_materializer.MaterializeBooleanExpr(joinCondition, unhandled);
            }
            return JmBuildNestedLoopJoin(m_materializer, join, std::move(leftResult), std::move(rightResult),
                                         std::move(residual));
        }

        RURExtExecutorContext& context = *m_materializer.GetExecutorContext();
        JmHashKeys keys;
        AEStatement* statement = context.GetCurrentlyMaterializingStatement();
        VIREO_ASSERT_MSG(nullptr != statement, "%s", "statement");
        HHInfoCreator::CreateInfo(*statement, outerOperand, innerOperand, *joinCondition,
                                  *context.GetDataEngineContext()->GetCustomBehaviorProvider()->GetHasherFactory(),
                                  keys.m_outerKeys, keys.m_innerKeys, keys.m_comparisons);
        AutoPtr<ETConditionedJoin> etJoin;
        if (!keys.m_comparisons.empty())
        {
            etJoin = JmBuildHybridHashJoin(m_materializer, join, keys, std::move(leftResult), std::move(rightResult));
        }
        else
        {
            if (AE_INNER_JOIN == joinType)
            {
                etJoin = JmBuildChilbertBlockJoin(m_materializer, join, joinType, joinCondition, leftResult,
                                                  rightResult);
            }
            if (etJoin.IsNull())
            {
                etJoin = JmBuildNestedBlockJoin(m_materializer, join, joinType, joinCondition, std::move(leftResult),
                                                std::move(rightResult));
            }
        }
        // Read after the references were re-pointed: the condition reads the
        // pair the join stands on. Hash keys that were not handled stay in
        // it, so every proposed pair is tested again.
        etJoin->SetJoinCondition(m_materializer.MaterializeBooleanExpr(joinCondition, unhandled));
        return JmRegistered(m_materializer, join, std::move(etJoin));
    }

    AutoPtr<ETRelationalExpr> ETJoinMaterializer::MaterializeCrossJoin(AECrossJoin& in_crossJoin,
                                                                       IPushDownContainer* in_container)
    {
        AERelationalExpr& left = *in_crossJoin.GetLeftOperand();
        AERelationalExpr& right = *in_crossJoin.GetRightOperand();
        const JmRelationSet leftRelations = AETreeSearcher::GetAllRelationsInSubtree(&left);
        const JmRelationSet rightRelations = AETreeSearcher::GetAllRelationsInSubtree(&right);
        ETPushDownContainer joinContainer(in_container, JmUnion(leftRelations, rightRelations));

        AutoPtr<ETRelationalExpr> leftResult;
        AutoPtr<ETRelationalExpr> rightResult;
        JmConjunctSet handled;
        JmConjunctSet unhandled;
        const bool hasSubtreeDependencies =
            JmMaterializeJoinOperands(m_materializer, joinContainer, AE_INNER_JOIN, left, leftRelations, leftResult,
                                      right, rightRelations, rightResult, nullptr, handled, unhandled);
        VIREO_ASSERT_MSG(handled.empty() && unhandled.empty(), "%s", "handled.empty() && unhandled.empty()");
        if (hasSubtreeDependencies)
        {
            AutoPtr<ETRelationalExpr> node(new ETCrossJoin(std::move(leftResult), std::move(rightResult)));
            in_crossJoin.SetMaterializedExpr(node.Get());
            return node;
        }
        AutoPtr<ETConditionedJoin> etJoin =
            JmBuildChilbertBlockJoin(m_materializer, in_crossJoin, AE_INNER_JOIN, nullptr, leftResult, rightResult);
        if (etJoin.IsNull())
        {
            etJoin = JmBuildNestedBlockJoin(m_materializer, in_crossJoin, AE_INNER_JOIN, nullptr,
                                            std::move(leftResult), std::move(rightResult));
        }
        return JmRegistered(m_materializer, in_crossJoin, std::move(etJoin));
    }
}
}

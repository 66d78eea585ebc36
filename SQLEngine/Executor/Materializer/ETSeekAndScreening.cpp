#include "SQLEngine/Executor/Materializer/ETSeekAndScreening.h"

#include <algorithm>

#include "RUR/IColumn.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETInSCG.h"
#include "SQLEngine/Executor/ETRangeSCG.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEInIndexablePredicate.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AEPrefixPredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const SEEK_AND_SCREENING_SITE = "Executor/Materializer/ETSeekAndScreening";

    RURExtExecutorContext& ExecutorContextOf(const ETMaterializer& in_materializer)
    {
        RURExtExecutorContext* context = in_materializer.GetExecutorContext();
        VIREO_ASSERT_MSG(nullptr != context, "%s", "m_executorContext");
        return *context;
    }

    // Property 0 is on only for the exact text "Y", as every data-engine
    // switch the table materializer reads.
    bool IsEmptyStringNull(const RURExtExecutorContext& in_context)
    {
        return in_context.GetDataEngineContext()->GetProperty(RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL)->GetWStringValue() ==
               vireo_wstring(L"Y");
    }

    // The endpoint's kind, and its value source when it is present.
    RURExtRangeEndpointType RangeEndpoint(AERelationalExpr& in_indexedRelation, vireo_uint16 in_column,
                                          const RangePredicateEndpoint* in_endpoint, ETMaterializer& in_materializer,
                                          AutoPtr<ETSeekConditionDataSource>& out_source)
    {
        if (nullptr == in_endpoint)
        {
            return RUREXT_RANGE_INFINITE;
        }
        out_source =
            CreateSeekConditionDataSource(in_indexedRelation, in_column, *in_endpoint->m_value, in_materializer);
        return in_endpoint->m_isInclusive ? RUREXT_RANGE_INCLUSIVE : RUREXT_RANGE_EXCLUSIVE;
    }

    // Appends the source; the vector owns it only once it holds it.
    void AppendSource(AutoVector<ETSeekConditionDataSource>& io_sources, AutoPtr<ETSeekConditionDataSource> in_source)
    {
        io_sources.push_back(in_source.Get());
        in_source.Relinquish();
    }

    AutoPtr<ETSeekConditionGenerator> LastColumnGenerator(const IUseableIndexMetadata& in_index,
                                                         AutoVector<ETSeekConditionDataSource>& io_equalities,
                                                         AutoPtr<RURExtColumnCondition> in_condition)
    {
        return AutoPtr<ETSeekConditionGenerator>(new ETSeekConditionGenerator(in_index, io_equalities, in_condition));
    }

    // Re-binds the clone's columns of the table to the index node and
    // collects the other relations it reads.
    void BindToIndex(AEBooleanExpr& io_clone, AETable& in_table, ETIndex& in_index,
                     std::set<AERelationalExpr*>& io_outerRelations)
    {
        for (AETreeWalker walker(&io_clone); walker.HasMore();)
        {
            AENode* currNode = walker.GetNext();
            VIREO_ASSERT_MSG(nullptr != currNode, "%s", "currNode");
            if (AE_NT_VX_COLUMN == currNode->GetNodeType())
            {
                AEColumn* column = currNode->GetAsValueExpr()->GetAsColumn();
                if (column->GetNamedRelationalExpr() == &in_table)
                {
                    // The index node answers by table column number; the
                    // number read after re-binding would be the index's.
                    const vireo_uint16 tableColumn = column->GetColumnNum();
                    column->SetMaterializedRelationalExpr(&in_index);
                    column->SetColumnNum(tableColumn);
                }
                else
                {
                    io_outerRelations.insert(column->GetNamedRelationalExpr());
                }
            }
            else if (AE_NT_VX_PROXYCOLUMN == currNode->GetNodeType())
            {
                // A proxy reads its relation's execution node, which the
                // index node cannot stand in for.
                AERelationalExpr* relation = currNode->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
                if (relation == &in_table)
                {
                    SE_THROW_INVALID_OPR("MaterializeScreeningPredicates", SEEK_AND_SCREENING_SITE);
                }
                io_outerRelations.insert(relation);
            }
        }
    }

    // Every relation has an execution node to listen to.
    void CheckMaterialized(const std::set<AERelationalExpr*>& in_relations)
    {
        for (AERelationalExpr* relExpr : in_relations)
        {
            VIREO_ASSERT_MSG(nullptr != relExpr, "%s", "relExpr");
            if (nullptr == relExpr->GetMaterializedExpr())
            {
                SE_THROW_INVALID_OPR("RegisterCacheInvalidationListener", SEEK_AND_SCREENING_SITE);
            }
        }
    }
}

    AutoPtr<ETSeekConditionDataSource> CreateSeekConditionDataSource(AERelationalExpr& in_indexedRelation,
                                                                     vireo_uint16 in_indexedColumn,
                                                                     AEValueExpr& in_comparisonValue,
                                                                     ETMaterializer& in_materializer)
    {
        VIREO_ASSERT_MSG(SE_INVALID_COLUMN_NUMBER != in_indexedColumn, "%s",
                         "SE_INVALID_COLUMN_NUMBER != in_indexedColumn");
        VIREO_ASSERT_MSG(!AETreeSearcher::IsRelationReferencedInSubTree(&in_indexedRelation, &in_comparisonValue),
                         "%s",
                         "!AETreeSearcher::IsRelationReferencedInSubTree(&in_indexedRelationalExpr, &in_comparisonValue)");
        SharedPtr<ETValueExpr> value = in_materializer.MaterializeValueExpr(&in_comparisonValue);
        const SqlTypeMetadata& columnType = *in_indexedRelation.GetColumn(in_indexedColumn)->GetMetadata();
        const SqlTypeMetadata& valueType = *in_comparisonValue.GetMetadata();
        RURExtExecutorContext& context = ExecutorContextOf(in_materializer);
        const bool emptyStringIsNull = IsEmptyStringNull(context);
        AutoPtr<ETSeekConditionDataSource> source;
        if (ETMaterializerUtils::IsMetadataEqual(columnType, valueType, false))
        {
            source.Reset(new ETConversionlessSeekConditionDataSource(value, valueType, emptyStringIsNull));
        }
        else
        {
            VIREO_ASSERT_MSG(AEIndexUtilities::IsSupportedConversionForIndexing(valueType, columnType), "%s",
                             "AEIndexUtilities::IsSupportedConversionForIndexing(valueType, columnType)");
            source.Reset(new ETConvertingSeekConditionDataSource(value, in_comparisonValue, columnType,
                                                                 *context.GetWarningListener(), emptyStringIsNull,
                                                                 in_materializer.GetConnection()));
        }
        source->RegisterDependencies(&in_comparisonValue, &in_indexedRelation);
        return source;
    }

    AutoPtr<ETSeekConditionGenerator> CreateSeekConditionGenerator(AERelationalExpr& in_indexedRelation,
                                                                   const IUseableIndexMetadata& in_index,
                                                                   const std::vector<AEIndexablePredicate*>& in_plan,
                                                                   ETMaterializer& in_materializer)
    {
        if (in_plan.empty())
        {
            SE_THROW_INVALID_ARG(SEEK_AND_SCREENING_SITE);
        }
        AutoVector<ETSeekConditionDataSource> equalities;
        equalities.reserve(in_plan.size());
        for (AEIndexablePredicate* pred : in_plan)
        {
            VIREO_ASSERT_MSG(nullptr != pred, "%s", "pred");
            VIREO_ASSERT_MSG(pred->GetIndexedColumn().first == &in_indexedRelation, "%s",
                             "pred->GetIndexedColumn().first == &in_indexedRelationalExpr");
            const vireo_uint16 column = pred->GetIndexedColumn().second;
            switch (pred->GetPredicateType())
            {
                case IPT_EQUALITY:
                {
                    AppendSource(equalities,
                                 CreateSeekConditionDataSource(in_indexedRelation, column,
                                                               *pred->GetAsEqualityPredicate()->GetComparisonValue(),
                                                               in_materializer));
                    break;
                }
                case IPT_NULL:
                {
                    // A null entry seeks the NULL key.
                    equalities.push_back(nullptr);
                    break;
                }
                case IPT_RANGE:
                {
                    const AERangePredicate* range = pred->GetAsRangePredicate();
                    AutoPtr<ETSeekConditionDataSource> minimum;
                    const RURExtRangeEndpointType minimumType =
                        RangeEndpoint(in_indexedRelation, column, range->GetMinimum(), in_materializer, minimum);
                    AutoPtr<ETSeekConditionDataSource> maximum;
                    const RURExtRangeEndpointType maximumType =
                        RangeEndpoint(in_indexedRelation, column, range->GetMaximum(), in_materializer, maximum);
                    return AutoPtr<ETSeekConditionGenerator>(
                        new ETRangeSCG(in_index, equalities, minimumType, minimum, maximumType, maximum));
                }
                case IPT_NOT_NULL:
                {
                    return LastColumnGenerator(
                        in_index, equalities,
                        AutoPtr<RURExtColumnCondition>(new RURExtSimpleColumnCondition(RUREXT_COND_NOT_NULL)));
                }
                case IPT_IN:
                {
                    AutoVector<ETSeekConditionDataSource> inList;
                    for (AEValueExpr* value : pred->GetAsInPredicate()->GetComparisonValues())
                    {
                        AppendSource(inList,
                                     CreateSeekConditionDataSource(in_indexedRelation, column, *value, in_materializer));
                    }
                    RURExtExecutorContext& context = ExecutorContextOf(in_materializer);
                    return AutoPtr<ETSeekConditionGenerator>(
                        new ETInSCG(in_index, equalities, static_cast<vireo_uint16>(equalities.size()), inList,
                                    context.GetDataEngineContext()->GetCustomBehaviorProvider()));
                }
                case IPT_PREFIX:
                {
                    return LastColumnGenerator(in_index, equalities,
                                               AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(
                                                   pred->GetAsPrefixPredicate()->GetPrefix())));
                }
                default:
                {
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(pred->GetPredicateType()));
                }
            }
        }
        return LastColumnGenerator(in_index, equalities, AutoPtr<RURExtColumnCondition>());
    }

    bool CanScreenOnIndex(AEBooleanExpr& in_predicate, AETable& in_table)
    {
        for (AETreeWalker walker(&in_predicate); walker.HasMore();)
        {
            AENode* currNode = walker.GetNext();
            VIREO_ASSERT_MSG(nullptr != currNode, "%s", "currNode");
            AERelationalExpr* relation = nullptr;
            if (AE_NT_VX_COLUMN == currNode->GetNodeType())
            {
                relation = currNode->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
            }
            else if (AE_NT_VX_PROXYCOLUMN == currNode->GetNodeType())
            {
                relation = currNode->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
                if (relation == &in_table)
                {
                    return false;
                }
            }
            if ((nullptr != relation) && (relation != &in_table) && (nullptr == relation->GetMaterializedExpr()))
            {
                return false;
            }
        }
        return true;
    }

    AutoPtr<ETScreeningPredicate> MaterializeScreeningPredicates(AETable& in_table, ETIndex& in_index,
                                                                 const std::vector<AEBooleanExpr*>& in_screeningPredicates,
                                                                 ETMaterializer& in_materializer)
    {
        if (in_screeningPredicates.empty())
        {
            SE_THROW_INVALID_ARG(SEEK_AND_SCREENING_SITE);
        }
        AEStatement* parentStatement = ExecutorContextOf(in_materializer).GetCurrentlyMaterializingStatement();
        VIREO_ASSERT_MSG(nullptr != parentStatement, "%s", "parentStatement");
        AutoVector<AEBooleanExpr> clones;
        std::set<AERelationalExpr*> outerRelations;
        for (AEBooleanExpr* screening : in_screeningPredicates)
        {
            AutoPtr<AEBooleanExpr> clone = ETMaterializerUtils::CloneBooleanExpr(screening);
            BindToIndex(*clone, in_table, in_index, outerRelations);
            clones.push_back(clone.Get());
            clone.Relinquish();
        }
        // Checked before anything is materialized: a column of a relation
        // without an execution node would fail there, and less plainly.
        CheckMaterialized(outerRelations);
        // Each later predicate is evaluated before the ones combined so far:
        // those that run a sub-query go first here, to be evaluated after the
        // cheap ones, for the rows these pass.
        std::stable_partition(clones.begin(), clones.end(),
                              [](AEBooleanExpr* in_clone) { return ETMaterializerUtils::HoldsSubquery(*in_clone); });
        AutoPtr<ETBooleanExpr> combined;
        for (AEBooleanExpr*& clone : clones)
        {
            AutoPtr<ETBooleanExpr> materialized = in_materializer.MaterializeBooleanExpr(clone);
            // The execution node reads the clone's columns: the statement
            // keeps it as long as the tree.
            AutoPtr<AEBooleanExpr> kept(clone);
            clone = nullptr;
            parentStatement->CacheBooleanExpr(kept);
            if (combined.IsNull())
            {
                combined = materialized;
            }
            else
            {
                // Only TRUE keeps the row: UNKNOWN stops the chain as FALSE does.
                combined.Reset(new ETAnd(materialized, combined, true));
            }
        }
        AutoPtr<ETScreeningPredicate> result(new ETScreeningPredicate(combined));
        RegisterCacheInvalidationListener(result.Get(), outerRelations);
        return result;
    }

    void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener,
                                           const std::set<AERelationalExpr*>& in_relations)
    {
        // All are checked first: a listener registered on some relations
        // before the refusal would be left behind once it is freed.
        CheckMaterialized(in_relations);
        for (AERelationalExpr* relExpr : in_relations)
        {
            relExpr->GetMaterializedExpr()->RegisterCacheInvalidationListener(in_listener);
        }
    }
}
}

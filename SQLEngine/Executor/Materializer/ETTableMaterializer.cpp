#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"

#include <set>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Executor/ETBookmarkSourceIntersection.h"
#include "SQLEngine/Executor/ETCachedBookmarkSource.h"
#include "SQLEngine/Executor/ETIndexBookmarkSource.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETSortedBookmarkSource.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETSeekAndScreening.h"
#include "SQLEngine/Executor/Materializer/ETUsableIndexes.h"
#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ProspectiveIndexUsageInfo.h"
#include "SQLEngine/Executor/Materializer/PushedDownFilterManager.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TABLE_MATERIALIZER_SITE = "Executor/Materializer/ETTableMaterializer";

        // DML support bit 1: the index may feed its bookmarks to the
        // statement that changes the table.
        const vireo_int32 TABLE_INDEX_DML_BOOKMARKS = 2;

        // Data-engine switches are on only for the exact text "Y".
        bool IsTableSwitchOn(const RURExtDataEngineContext& in_context, RURExtDataEnginePropertyKey in_key)
        {
            return in_context.GetProperty(in_key)->GetWStringValue() == vireo_wstring(L"Y");
        }

        bool ShouldTableStoresCompress(const RURExtDataEngineContext& in_context)
        {
            return 0 != in_context.GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
        }

        RURExtExecutorContext& TableExecutorContextOf(const ETMaterializer& in_materializer)
        {
            RURExtExecutorContext* context = in_materializer.GetExecutorContext();
            VIREO_ASSERT_MSG(nullptr != context, "%s", "m_executorContext");
            return *context;
        }

        bool IsTableDmlTarget(const AETable& in_table)
        {
            return in_table.IsUpdate() || in_table.IsUpsert() || in_table.IsDelete();
        }

        bool HasTableIndexDmlBookmarks(const AETable& in_table, const IUseableIndexMetadata& in_index)
        {
            return 0 != (TableIndexDMLSupport(in_table, in_index) & TABLE_INDEX_DML_BOOKMARKS);
        }

        // A statement that changes a key column of the index it reads the
        // table through would move rows under its own feet: the store may
        // ask for the bookmarks to be taken in full first.
        bool IsTableBookmarkCachingRequired(AETable& in_table, const IUseableIndexMetadata& in_index)
        {
            const std::set<vireo_uint16>& updated = in_table.GetUpdatedColumnIndexes();
            RURExtResultSet& resultSet = *in_table.GetTable();
            bool updatesKey = false;
            for (const RURExtIndexColumn* keyColumn : in_index.GetIndexColumns())
            {
                if (0 != updated.count(FindIndexOfColumn(*keyColumn, resultSet)))
                {
                    updatesKey = true;
                    break;
                }
            }
            return updatesKey && IsTableDmlTarget(in_table) && HasTableIndexDmlBookmarks(in_table, in_index) &&
                   in_index.RequireBookmarkCaching();
        }

        // Whether the plan seeks something no index chosen before enforces
        // or has already used.
        bool AddsTablePredicate(const std::vector<AEIndexablePredicate*>& in_plan,
                                const PushedDownFilterManager& in_manager)
        {
            for (AEIndexablePredicate* pred : in_plan)
            {
                if ((0 == in_manager.GetSatisfiedIndexablePredicates().count(pred)) &&
                    (0 == in_manager.GetLessSelectiveIndexablePredicates().count(pred)))
                {
                    return true;
                }
            }
            return false;
        }

        // The candidate's screening conjuncts that its seek does not
        // already enforce and that can be tested on the index's rows now.
        std::vector<AEBooleanExpr*> TableScreeningList(AETable& in_table,
                                                       const ProspectiveIndexUsageInfo& in_candidate,
                                                       const std::vector<AEIndexablePredicate*>& in_plan)
        {
            std::set<AEBooleanExpr*> sought;
            for (AEIndexablePredicate* pred : in_plan)
            {
                sought.insert(pred->GetParentBooleanExprs().begin(), pred->GetParentBooleanExprs().end());
            }
            std::vector<AEBooleanExpr*> screening;
            for (AEBooleanExpr* boolExpr : in_candidate.GetScreeningPredicates())
            {
                // A conjunct over a relation still being built (a sub-query
                // reading another table, or correlated with this one) stays
                // a filter on the table's rows rather than failing the read.
                if ((0 == sought.count(boolExpr)) && CanScreenOnIndex(*boolExpr, in_table))
                {
                    screening.push_back(boolExpr);
                }
            }
            return screening;
        }

        // One push-down attempt over the ranked candidates: reads the table
        // through one index, or intersects the bookmark streams of several.
        class TablePushDownAttempt
        {
        public:
            TablePushDownAttempt(AETable& in_table, IPushDownContainer& in_container, ETMaterializer& in_materializer) :
                m_table(in_table),
                m_materializer(in_materializer),
                m_context(TableExecutorContextOf(in_materializer)),
                m_compress(ShouldTableStoresCompress(*m_context.GetDataEngineContext())),
                m_manager(in_table, in_container)
            {
            }

            AutoPtr<ETRelationalExpr> Run()
            {
                const bool allowCoveringScan =
                    IsTableSwitchOn(*m_context.GetDataEngineContext(), RUREXT_DATAENGINE_USE_COVERING_INDEXES);
                const std::vector<ProspectiveIndexUsageInfo> candidates = GetUsableIndexes(
                    m_table, allowCoveringScan, m_manager.GetPushedDownBooleanExprs(), m_manager.GetIndexablePredicates());
                if (candidates.empty())
                {
                    m_manager.Finalize();
                    return AutoPtr<ETRelationalExpr>();
                }
                // Candidates from here on are read directly: no later one
                // could add a bookmark stream.
                size_t end = 0;
                for (size_t i = 0; i < candidates.size(); ++i)
                {
                    if (candidates[i].CanProduceTableBookmarks())
                    {
                        end = i + 1;
                    }
                }
                for (size_t i = 0; i < candidates.size(); ++i)
                {
                    AutoPtr<ETRelationalExpr> direct = Visit(candidates[i], end <= i);
                    if (!direct.IsNull())
                    {
                        return direct;
                    }
                }
                if (m_accumulated.IsNull())
                {
                    SE_THROW_INVALID_OPR("MaterializeTable", TABLE_MATERIALIZER_SITE);
                }
                m_manager.Finalize();
                return AutoPtr<ETRelationalExpr>(
                    new ETIndexedTable(m_table.GetTable(), m_accumulated, m_table.IsOuterJoinExpr()));
            }

        private:
            // The direct read through the candidate when it is the answer;
            // otherwise null, its bookmark stream added or not.
            AutoPtr<ETRelationalExpr> Visit(const ProspectiveIndexUsageInfo& in_candidate, bool in_afterBookmarkIndexes)
            {
                const IUseableIndexMetadata& index = *in_candidate.GetIndex();
                if (!m_accumulated.IsNull() &&
                    (!in_candidate.CanProduceTableBookmarks() ||
                     (IsTableDmlTarget(m_table) && !HasTableIndexDmlBookmarks(m_table, index))))
                {
                    return AutoPtr<ETRelationalExpr>();
                }
                std::vector<AEIndexablePredicate*> plan;
                const bool canBeUsed = GetPredicateUsagePlanForIndex(m_table, index, m_manager.GetIndexablePredicates(),
                                                                     m_manager.GetSatisfiedIndexablePredicates(), plan);
                VIREO_ASSERT_MSG(canBeUsed || in_candidate.IncludesAllNeededColumns(), "%s",
                                 "canBeUsed || curr.IncludesAllNeededColumns()");
                const bool cachingRequired = IsTableBookmarkCachingRequired(m_table, index);
                // An index without table bookmarks cannot give a stream: it
                // is read directly while nothing is accumulated, else passed
                // over.
                if (m_accumulated.IsNull() && in_candidate.IncludesAllNeededColumns() && !cachingRequired &&
                    (in_afterBookmarkIndexes || plan.empty() || !in_candidate.CanProduceTableBookmarks()))
                {
                    return ReadDirectly(index, plan);
                }
                if (in_candidate.CanProduceTableBookmarks() && AddsTablePredicate(plan, m_manager))
                {
                    AddBookmarkStream(in_candidate, plan, cachingRequired);
                }
                return AutoPtr<ETRelationalExpr>();
            }

            AutoPtr<ETRelationalExpr> ReadDirectly(const IUseableIndexMetadata& in_index,
                                                   const std::vector<AEIndexablePredicate*>& in_plan)
            {
                AutoPtr<ETSeekConditionGenerator> generator;
                if (!in_plan.empty())
                {
                    generator = CreateSeekConditionGenerator(m_table, in_index, in_plan, m_materializer);
                }
                AutoPtr<RURExtIndex> opened = m_table.GetTable()->OpenIndex(&in_index, false, false);
                AutoPtr<ETRelationalExpr> result(
                    new ETIndex(m_table.GetTable(), opened, generator, m_table.IsOuterJoinExpr()));
                m_manager.UpdateSatisfiedIndexablePredicates(in_plan);
                m_manager.Finalize();
                return result;
            }

            void AddBookmarkStream(const ProspectiveIndexUsageInfo& in_candidate,
                                   const std::vector<AEIndexablePredicate*>& in_plan, bool in_cachingRequired)
            {
                const IUseableIndexMetadata& index = *in_candidate.GetIndex();
                AutoPtr<ETSeekConditionGenerator> generator =
                    CreateSeekConditionGenerator(m_table, index, in_plan, m_materializer);
                AutoPtr<RURExtIndex> opened = m_table.GetTable()->OpenIndex(&index, index.AreBookmarksOrdered(), true);
                RURExtIndex& openedIndex = *opened;
                AutoPtr<ETIndex> indexNode(new ETIndex(m_table.GetTable(), opened, generator, m_table.IsOuterJoinExpr()));
                const std::vector<AEBooleanExpr*> screening = TableScreeningList(m_table, in_candidate, in_plan);
                AutoPtr<ETScreeningPredicate> screeningNode;
                if (!screening.empty())
                {
                    screeningNode = MaterializeScreeningPredicates(m_table, *indexNode, screening, m_materializer);
                }
                AutoPtr<ETBookmarkSource> source(new ETIndexBookmarkSource(indexNode, screeningNode, false));
                const bool ordered =
                    openedIndex.GetIndexMetadata()->AreBookmarksOrdered() && openedIndex.AreBookmarksOrdered();
                if (openedIndex.GetBookmarkComparator()->PrefersSortedBookmarks() && !ordered)
                {
                    source = AutoPtr<ETBookmarkSource>(new ETSortedBookmarkSource(m_context, source, m_compress));
                }
                else if (in_cachingRequired)
                {
                    source = AutoPtr<ETBookmarkSource>(new ETCachedBookmarkSource(m_context, source, m_compress));
                }
                m_manager.UpdateSatisfiedIndexablePredicates(in_plan);
                for (AEBooleanExpr* boolExpr : screening)
                {
                    m_manager.AddSatisfiedBooleanExpression(boolExpr);
                }
                // The newest stream goes first.
                if (m_accumulated.IsNull())
                {
                    m_accumulated = source;
                }
                else
                {
                    m_accumulated = AutoPtr<ETBookmarkSource>(
                        new ETBookmarkSourceIntersection(source, m_accumulated, m_context, m_compress));
                }
            }

            AETable& m_table;
            ETMaterializer& m_materializer;
            RURExtExecutorContext& m_context;
            const bool m_compress;
            PushedDownFilterManager m_manager;
            AutoPtr<ETBookmarkSource> m_accumulated;
        };
    }

    ETTableMaterializer::ETTableMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETTableMaterializer::Materialize(AETable& in_table, IPushDownContainer* in_container)
    {
        RURExtExecutorContext& context = TableExecutorContextOf(m_materializer);
        const RURExtDataEngineContext& dataEngine = *context.GetDataEngineContext();
        AutoPtr<ETRelationalExpr> result;
        if (IsTableSwitchOn(dataEngine, RUREXT_DATAENGINE_PUSH_DOWN_INTO_TABLES))
        {
            result = AttemptPushDown(in_table, in_container);
        }
        if (result.IsNull())
        {
            if (in_table.CanUseCache() && IsTableSwitchOn(dataEngine, RUREXT_DATAENGINE_ENABLE_TABLE_CACHING))
            {
                result = AutoPtr<ETRelationalExpr>(new ETCachedTable(
                    context, in_table.GetTable(), ShouldTableStoresCompress(dataEngine), in_table.IsOuterJoinExpr()));
            }
            else
            {
                result = AutoPtr<ETRelationalExpr>(new ETTable(in_table.GetTable(), in_table.IsOuterJoinExpr()));
            }
        }
        in_table.SetMaterializedExpr(result.Get());
        return result;
    }

    AutoPtr<ETRelationalExpr> ETTableMaterializer::AttemptPushDown(AETable& in_table, IPushDownContainer* in_container)
    {
        if (nullptr == in_container)
        {
            return AutoPtr<ETRelationalExpr>();
        }
        TablePushDownAttempt attempt(in_table, *in_container, m_materializer);
        return attempt.Run();
    }
}
}

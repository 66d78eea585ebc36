#include "SQLEngine/Executor/Materializer/ETUsableIndexes.h"

#include <sqlext.h>

#include <algorithm>
#include <functional>
#include <map>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const USABLE_INDEXES_SITE = "Executor/Materializer/ETUsableIndexes";

    // The better predicate for one key column has the lower rank.
    const std::map<IndexablePredicateType, int> g_predicateRankingMap = {
        { IPT_EQUALITY, 1 }, { IPT_NULL, 2 }, { IPT_IN, 3 }, { IPT_PREFIX, 4 }, { IPT_RANGE, 5 }, { IPT_NOT_NULL, 6 },
    };

    // The predicate kind each last-column condition of the data engine lets
    // a seek use.
    const struct
    {
        RURExtColumnConditionType m_condition;
        IndexablePredicateType m_predicate;
    } g_conditionToPredicateTypes[] = {
        { RUREXT_COND_RANGE, IPT_RANGE },
        { RUREXT_COND_IN_SET, IPT_IN },
        { RUREXT_COND_NOT_NULL, IPT_NOT_NULL },
        { RUREXT_COND_PREFIX, IPT_PREFIX },
    };

    // Whether the first predicate serves a key column better than the
    // second: one not yet satisfied, then the better kind, then the less
    // selective one, then the lower address, so that the choice does not
    // depend on the order the predicates come in.
    class OrderApplicablePredicates
    {
    public:
        explicit OrderApplicablePredicates(const std::set<AEIndexablePredicate*>& in_alreadySatisfied) :
            m_alreadySatisfied(in_alreadySatisfied)
        {
        }

        bool operator()(AEIndexablePredicate* in_first, AEIndexablePredicate* in_second) const
        {
            const bool firstSatisfied = 0 != m_alreadySatisfied.count(in_first);
            if (firstSatisfied != (0 != m_alreadySatisfied.count(in_second)))
            {
                return !firstSatisfied;
            }
            const std::map<IndexablePredicateType, int>::const_iterator firstIter =
                g_predicateRankingMap.find(in_first->GetPredicateType());
            VIREO_ASSERT_MSG(firstIter != g_predicateRankingMap.end(), "%s", "firstIter!=g_predicateRankingMap.end()");
            const std::map<IndexablePredicateType, int>::const_iterator secondIter =
                g_predicateRankingMap.find(in_second->GetPredicateType());
            VIREO_ASSERT_MSG(secondIter != g_predicateRankingMap.end(), "%s",
                             "secondIter!=g_predicateRankingMap.end()");
            if (firstIter->second != secondIter->second)
            {
                return firstIter->second < secondIter->second;
            }
            const bool firstLessSelective = in_first->IsLessSelectiveThanParentBoolExprs();
            if (firstLessSelective != in_second->IsLessSelectiveThanParentBoolExprs())
            {
                return firstLessSelective;
            }
            return std::less<const AEIndexablePredicate*>()(in_first, in_second);
        }

    private:
        const std::set<AEIndexablePredicate*>& m_alreadySatisfied;
    };

    RURExtResultSet& ResultSetOf(const AETable& in_table)
    {
        VIREO_ASSERT_MSG(!in_table.GetTable().IsNull(), "%s", "!in_table.GetTable().IsNull()");
        return *in_table.GetTable();
    }

    // Precision minus scale; may be negative.
    vireo_int32 IntegerDigits(const SqlTypeMetadata& in_type)
    {
        return static_cast<vireo_int32>(in_type.GetPrecision()) - static_cast<vireo_int32>(in_type.GetScale());
    }

    // A digit count or leading precision compared with a constant: a
    // negative one counts as very large.
    vireo_uint32 AsCount(vireo_int32 in_count)
    {
        return static_cast<vireo_uint32>(in_count);
    }

    // The integer types by width, BIT the narrowest; anything else ranks
    // above them all.
    enum IntegerRank
    {
        RANK_BIT = 0,
        RANK_TINYINT = 1,
        RANK_SMALLINT = 2,
        RANK_INTEGER = 3,
        RANK_BIGINT = 4,
        RANK_OTHER = 5
    };

    IntegerRank RankOf(vireo_int16 in_sqlType)
    {
        switch (in_sqlType)
        {
            case SQL_BIT:
                return RANK_BIT;
            case SQL_TINYINT:
                return RANK_TINYINT;
            case SQL_SMALLINT:
                return RANK_SMALLINT;
            case SQL_INTEGER:
                return RANK_INTEGER;
            case SQL_BIGINT:
                return RANK_BIGINT;
            default:
                return RANK_OTHER;
        }
    }

    // Into TINYINT to BIGINT. The digits a signed target holds whole, by
    // rank; an interval's leading precision is bounded only below INTEGER.
    bool NarrowsIntoInteger(const SqlTypeMetadata& in_from, const SqlTypeMetadata& in_to, IntegerRank in_target)
    {
        static const vireo_uint32 DIGITS_HELD[] = { 0, 2, 4, 9, 18 };
        if (in_from.IsIntervalType())
        {
            return in_to.IsUnsigned() ||
                   ((in_target <= RANK_SMALLINT) && (AsCount(in_from.GetIntervalPrecision()) > DIGITS_HELD[in_target]));
        }
        if (in_from.IsExactNumericType())
        {
            return in_to.IsUnsigned() || (AsCount(IntegerDigits(in_from)) > DIGITS_HELD[in_target]);
        }
        const bool signedIntoUnsigned = in_from.IsIntegerType() && !in_from.IsUnsigned() && in_to.IsUnsigned();
        return signedIntoUnsigned || (RankOf(in_from.GetSqlType()) >= in_target);
    }

    // Into NUMERIC or DECIMAL: the integer digits the target needs to hold
    // every value of an integer type, by rank.
    bool NarrowsIntoExactNumeric(const SqlTypeMetadata& in_from, const SqlTypeMetadata& in_to)
    {
        static const vireo_uint32 DIGITS_NEEDED[] = { 1, 3, 5, 10, 20 };
        if (in_to.GetScale() < 0)
        {
            return true;
        }
        if (in_from.IsIntervalType())
        {
            return IntegerDigits(in_to) < in_from.GetIntervalPrecision();
        }
        const IntegerRank rank = RankOf(in_from.GetSqlType());
        return (RANK_OTHER == rank) || (AsCount(IntegerDigits(in_to)) <= DIGITS_NEEDED[rank]);
    }

    // A missing endpoint bounds nothing, so it counts as narrowing.
    bool EndpointNarrows(const RangePredicateEndpoint* in_endpoint, const SqlTypeMetadata& in_columnType)
    {
        return (nullptr == in_endpoint) || IsNarrowingConversion(*in_endpoint->m_value->GetMetadata(), in_columnType);
    }

    bool IsDmlTarget(const AETable& in_table)
    {
        return in_table.IsUpdate() || in_table.IsUpsert() || in_table.IsDelete();
    }
}

    std::vector<ProspectiveIndexUsageInfo> GetUsableIndexes(AETable& in_table, bool in_allowCoveringScan,
                                                            const std::vector<AEBooleanExpr*>& in_filters,
                                                            const AutoVector<AEIndexablePredicate>& in_indexablePredicates)
    {
        std::vector<ProspectiveIndexUsageInfo> candidates;
        const IIndexMetadataList* indexes = ResultSetOf(in_table).GetIndexes();
        const vireo_uint32 count = (nullptr == indexes) ? 0 : indexes->GetIndexCount();
        const std::set<AEIndexablePredicate*> noneSatisfied;
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            const IIndexMetadata* entry = indexes->GetIndexMetadata(i);
            VIREO_ASSERT_MSG(nullptr != entry, "%s", "indexMetadata");
            if (!entry->IsUseable())
            {
                continue;
            }
            const IUseableIndexMetadata* currIndex = entry->GetAsUseableIndexMetadata();
            VIREO_ASSERT_MSG(nullptr != currIndex, "%s", "currIndex");
            if (IsDmlTarget(in_table) && (0 == TableIndexDMLSupport(in_table, *currIndex)))
            {
                continue;
            }
            const bool includesAllNeeded = IndexIncludesAllNeededColumns(in_table, *currIndex);
            if (!includesAllNeeded && !currIndex->CanProduceTableBookmarks())
            {
                continue;
            }
            std::vector<AEIndexablePredicate*> indexUsagePlan;
            const bool seekable =
                GetPredicateUsagePlanForIndex(in_table, *currIndex, in_indexablePredicates, noneSatisfied, indexUsagePlan);
            if (!seekable && !(in_allowCoveringScan && includesAllNeeded))
            {
                continue;
            }
            std::vector<AEBooleanExpr*> screening;
            GetScreeningPredicates(in_table, *currIndex, in_filters, screening);
            VIREO_ASSERT_MSG(indexUsagePlan.size() <= VIREO_UINT16_MAX, "%s",
                             "indexUsagePlan.size() <= VIREO_UINT16_MAX");
            candidates.push_back(ProspectiveIndexUsageInfo(
                currIndex, static_cast<vireo_uint16>(indexUsagePlan.size()), screening, includesAllNeeded));
        }
        std::sort(candidates.begin(), candidates.end());
        return candidates;
    }

    bool GetPredicateUsagePlanForIndex(AETable& in_table, const IUseableIndexMetadata& in_index,
                                       const AutoVector<AEIndexablePredicate>& in_predicates,
                                       const std::set<AEIndexablePredicate*>& in_alreadySatisfied,
                                       std::vector<AEIndexablePredicate*>& out_plan)
    {
        out_plan.clear();
        const AutoVector<RURExtIndexColumn>& indexColumns = in_index.GetIndexColumns();
        VIREO_ASSERT_MSG(indexColumns.size() <= VIREO_UINT16_MAX, "%s", "indexColumns.size() <= VIREO_UINT16_MAX");
        RURExtResultSet& table = ResultSetOf(in_table);
        std::vector<AEIndexablePredicate*> plan;
        for (size_t i = 0; i < indexColumns.size(); ++i)
        {
            const vireo_uint16 position = static_cast<vireo_uint16>(i);
            const std::pair<AERelationalExpr*, vireo_uint16> column(&in_table,
                                                                    FindIndexOfColumn(*indexColumns[i], table));
            vireo_uint32 allowedKinds = IPT_EQUALITY;
            if (in_index.SupportsNullSeek(position))
            {
                allowedKinds |= IPT_NULL;
            }
            for (const auto& pair : g_conditionToPredicateTypes)
            {
                if (in_index.IsColumnConditionSupported(pair.m_condition, position))
                {
                    allowedKinds |= pair.m_predicate;
                }
            }
            AEIndexablePredicate* best =
                GetBestPredicateForIndexColumn(in_predicates, in_alreadySatisfied, column, allowedKinds);
            if (nullptr == best)
            {
                // A seek fixes a leading part of the key or all of it.
                if ((0 < i) && in_index.SupportsPartialKeySeek())
                {
                    out_plan.swap(plan);
                    return true;
                }
                return false;
            }
            VIREO_ASSERT_MSG(best->GetIndexedColumn() == column, "%s", "pred->GetIndexedColumn() == column");
            plan.push_back(best);
            if (!IndexablePredicateIsEquality(best))
            {
                // Only equalities fix a key column exactly; the seek key
                // ends with the first predicate that does not.
                out_plan.swap(plan);
                return true;
            }
        }
        VIREO_ASSERT_MSG(plan.size() == indexColumns.size(), "%s", "out_usagePlan.size() == indexColumns.size()");
        out_plan.swap(plan);
        return true;
    }

    AEIndexablePredicate* GetBestPredicateForIndexColumn(const AutoVector<AEIndexablePredicate>& in_predicates,
                                                         const std::set<AEIndexablePredicate*>& in_alreadySatisfied,
                                                         const std::pair<AERelationalExpr*, vireo_uint16>& in_column,
                                                         vireo_uint32 in_allowedKinds)
    {
        const OrderApplicablePredicates isBetter(in_alreadySatisfied);
        AEIndexablePredicate* best = nullptr;
        for (AEIndexablePredicate* pred : in_predicates)
        {
            VIREO_ASSERT_MSG(nullptr != pred, "%s", "pred");
            const IndexablePredicateType kind = pred->GetPredicateType();
            if ((0 == (in_allowedKinds & static_cast<vireo_uint32>(kind))) || (pred->GetIndexedColumn() != in_column))
            {
                continue;
            }
            if ((IPT_RANGE == kind) && (0 == (in_allowedKinds & IPT_NOT_NULL)))
            {
                // Without a not-null condition to fall back on, a range
                // must be bounded by an endpoint that keeps its value in
                // the column's type.
                const SqlTypeMetadata& columnType = *in_column.first->GetColumn(in_column.second)->GetMetadata();
                const AERangePredicate* range = pred->GetAsRangePredicate();
                if (EndpointNarrows(range->GetMinimum(), columnType) && EndpointNarrows(range->GetMaximum(), columnType))
                {
                    continue;
                }
            }
            if ((nullptr == best) || isBetter(pred, best))
            {
                best = pred;
            }
        }
        return best;
    }

    bool IndexablePredicateIsEquality(const AEIndexablePredicate* in_predicate)
    {
        VIREO_ASSERT_MSG(nullptr != in_predicate, "%s", "in_predicate");
        const IndexablePredicateType kind = in_predicate->GetPredicateType();
        return (IPT_EQUALITY == kind) || (IPT_NULL == kind);
    }

    vireo_uint16 FindIndexOfColumn(const RUR::IColumn& in_indexColumn, RURExtResultSet& in_table)
    {
        vireo_wstring keyName;
        in_indexColumn.GetName(keyName);
        const RUR::IColumns* columns = in_table.GetSelectColumns();
        const vireo_uint16 count = (nullptr == columns) ? 0 : columns->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            vireo_wstring name;
            columns->GetColumn(i)->GetName(name);
            if (name == keyName)
            {
                return i;
            }
        }
        SE_THROW_INVALID_ARG(USABLE_INDEXES_SITE);
    }

    bool IsNarrowingConversion(const SqlTypeMetadata& in_from, const SqlTypeMetadata& in_to)
    {
        if (in_from.IsExactNumericType() && in_to.IsExactNumericType())
        {
            return (IntegerDigits(in_from) > IntegerDigits(in_to)) &&
                   ((in_from.GetScale() <= in_to.GetScale()) || (0 <= in_to.GetScale()));
        }
        if ((in_from.GetSqlType() == in_to.GetSqlType()) && (in_from.IsUnsigned() == in_to.IsUnsigned()))
        {
            return false;
        }
        if (in_from.IsApproximateNumericType())
        {
            return true;
        }
        switch (in_to.GetSqlType())
        {
            case SQL_BIT:
                return true;
            case SQL_TINYINT:
            case SQL_SMALLINT:
            case SQL_INTEGER:
            case SQL_BIGINT:
                return NarrowsIntoInteger(in_from, in_to, RankOf(in_to.GetSqlType()));
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return NarrowsIntoExactNumeric(in_from, in_to);
            case SQL_FLOAT:
            case SQL_REAL:
            case SQL_DOUBLE:
                return !in_from.IsIntegerType();
            default:
                return false;
        }
    }

    vireo_int32 TableIndexDMLSupport(const AETable& in_table, const IUseableIndexMetadata& in_index)
    {
        if (in_table.IsUpdate())
        {
            return in_index.GetUpdateSupport();
        }
        if (in_table.IsUpsert())
        {
            // Bit 0 says nothing about upserts.
            return in_index.GetUpsertSupport() & ~static_cast<vireo_int32>(1);
        }
        if (in_table.IsDelete())
        {
            return in_index.GetDeleteSupport();
        }
        return 0;
    }

    bool IndexIncludesAllNeededColumns(AETable& in_table, const IUseableIndexMetadata& in_index)
    {
        RURExtResultSet& table = ResultSetOf(in_table);
        const RUR::IColumns* columns = table.GetSelectColumns();
        const vireo_uint16 count = (nullptr == columns) ? 0 : columns->GetColumnCount();
        const std::set<vireo_uint16>& included = in_index.GetIncludedColumns();
        // An upsert writes whole rows, so it reads every column.
        const bool everyColumn = in_table.IsUpsert();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            if ((everyColumn || table.GetDataNeeded(i)) && (0 == included.count(i)))
            {
                return false;
            }
        }
        return true;
    }

    void GetScreeningPredicates(AETable& in_table, const IUseableIndexMetadata& in_index,
                                const std::vector<AEBooleanExpr*>& in_filters,
                                std::vector<AEBooleanExpr*>& out_screening)
    {
        const std::set<vireo_uint16>& included = in_index.GetIncludedColumns();
        std::vector<AEBooleanExpr*> screening;
        for (AEBooleanExpr* boolExpr : in_filters)
        {
            VIREO_ASSERT_MSG(nullptr != boolExpr, "%s", "boolExpr");
            bool readsTable = false;
            bool onlyIncluded = true;
            for (AETreeWalker walker(boolExpr); onlyIncluded && walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_VX_COLUMN != node->GetNodeType())
                {
                    continue;
                }
                const AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                if (column->GetNamedRelationalExpr() == &in_table)
                {
                    readsTable = true;
                    onlyIncluded = 0 != included.count(column->GetColumnNum());
                }
            }
            if (readsTable && onlyIncluded)
            {
                screening.push_back(boolExpr);
            }
        }
        out_screening.swap(screening);
    }
}
}

#include "SQLEngine/Executor/ETRangeSCG.h"

#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RANGE_SCG_FILE = "Executor/ETRangeSCG";

        // What a bound's conversion status does to it.
        struct RangeBoundRule
        {
            // The whole seek can match nothing.
            bool m_noMatch;
            // The bound takes part (else it is dropped).
            bool m_useBound;
            // The endpoint type stays as constructed (else m_type).
            bool m_keepType;
            RURExtRangeEndpointType m_type;
        };

        // By conversion status 0 exact, 1 below the type's range, 2 above
        // it, 3 rounded down, 4 rounded up. A value rounded down is below
        // the true bound: as a minimum it must be exceeded, as a maximum it
        // may be reached; rounded up, the other way round.
        const RangeBoundRule MINIMUM_RULES[] = {
            { false, true, true, RUREXT_RANGE_INCLUSIVE },
            { false, false, true, RUREXT_RANGE_INFINITE },
            { true, false, true, RUREXT_RANGE_INFINITE },
            { false, true, false, RUREXT_RANGE_EXCLUSIVE },
            { false, true, false, RUREXT_RANGE_INCLUSIVE },
        };
        const RangeBoundRule MAXIMUM_RULES[] = {
            { false, true, true, RUREXT_RANGE_INCLUSIVE },
            { true, false, true, RUREXT_RANGE_INFINITE },
            { false, false, true, RUREXT_RANGE_INFINITE },
            { false, true, false, RUREXT_RANGE_INCLUSIVE },
            { false, true, false, RUREXT_RANGE_EXCLUSIVE },
        };
        const vireo_int32 RANGE_RULE_COUNT = 5;

        struct RangeBound
        {
            bool m_used;
            RURExtRangeEndpointType m_type;
            RURExtKeySegment m_value;
        };

        // Updates one bound's source; false when the seek can match nothing.
        bool UpdateBound(ETSeekConditionDataSource& io_source, RURExtRangeEndpointType in_type,
                         const RangeBoundRule* in_rules, bool in_isMinimum, bool& io_changed, RangeBound& out_bound)
        {
            ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
            io_changed = io_source.UpdateData(status) || io_changed;
            if ((0 > status) || (RANGE_RULE_COUNT <= status))
            {
                if (in_isMinimum)
                {
                    SE_THROW_INVALID_OPR("UpdateRangeData", RANGE_SCG_FILE);
                }
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(status));
            }
            const RangeBoundRule& rule = in_rules[status];
            if (rule.m_noMatch)
            {
                return false;
            }
            out_bound.m_used = rule.m_useBound;
            if (!rule.m_useBound)
            {
                return true;
            }
            out_bound.m_value = io_source.GetData();
            if (nullptr == out_bound.m_value.m_data)
            {
                return false;
            }
            out_bound.m_type = rule.m_keepType ? in_type : rule.m_type;
            return true;
        }

        // The data store's range condition refuses two open ends: a range
        // without bounds is the not-null condition from the start.
        AutoPtr<RURExtColumnCondition> FirstLastColumnCondition(const IUseableIndexMetadata& in_metadata,
                                                                vireo_uint16 in_column,
                                                                RURExtRangeEndpointType in_minimumType,
                                                                RURExtRangeEndpointType in_maximumType)
        {
            if ((RUREXT_RANGE_INFINITE != in_minimumType) || (RUREXT_RANGE_INFINITE != in_maximumType))
            {
                return AutoPtr<RURExtColumnCondition>(
                    ETRangeSCG::CreateRangeCondition(in_metadata, in_column, in_minimumType, in_maximumType)
                        .Relinquish());
            }
            if (!in_metadata.IsColumnConditionSupported(RUREXT_COND_RANGE, in_column) ||
                (in_column >= in_metadata.GetIndexColumns().size()))
            {
                SE_THROW_INVALID_ARG(RANGE_SCG_FILE);
            }
            return AutoPtr<RURExtColumnCondition>(new RURExtSimpleColumnCondition(RUREXT_COND_NOT_NULL));
        }
    }

    ETRangeSCG::ETRangeSCG(const IUseableIndexMetadata& in_metadata, AutoVector<ETSeekConditionDataSource>& io_equalitySources,
                           RURExtRangeEndpointType in_minimumType, AutoPtr<ETSeekConditionDataSource> in_minimumSource,
                           RURExtRangeEndpointType in_maximumType, AutoPtr<ETSeekConditionDataSource> in_maximumSource) :
        ETSeekConditionGenerator(
            in_metadata, io_equalitySources,
            FirstLastColumnCondition(in_metadata, static_cast<vireo_uint16>(io_equalitySources.size()), in_minimumType,
                                     in_maximumType)),
        m_minimumType(in_minimumType),
        m_minimumDataSource(in_minimumSource),
        m_maximumType(in_maximumType),
        m_maximumDataSource(in_maximumSource)
    {
        if ((RUREXT_RANGE_INFINITE == m_minimumType) != m_minimumDataSource.IsNull())
        {
            SE_THROW_INVALID_ARG(RANGE_SCG_FILE);
        }
        if ((RUREXT_RANGE_INFINITE == m_maximumType) != m_maximumDataSource.IsNull())
        {
            SE_THROW_INVALID_ARG(RANGE_SCG_FILE);
        }
        m_notNullCondition.Reset(new RURExtSimpleColumnCondition(RUREXT_COND_NOT_NULL));
        if (!m_minimumDataSource.IsNull())
        {
            AddChild(m_minimumDataSource->GetValueExpr());
        }
        if (!m_maximumDataSource.IsNull())
        {
            AddChild(m_maximumDataSource->GetValueExpr());
        }
    }

    ETRangeSCG::~ETRangeSCG()
    {
    }

    AutoPtr<RURExtColumnRangeCondition> ETRangeSCG::CreateRangeCondition(const IUseableIndexMetadata& in_metadata,
                                                                         vireo_uint16 in_column,
                                                                         RURExtRangeEndpointType in_minimumType,
                                                                         RURExtRangeEndpointType in_maximumType)
    {
        if (!in_metadata.IsColumnConditionSupported(RUREXT_COND_RANGE, in_column))
        {
            SE_THROW_INVALID_ARG(RANGE_SCG_FILE);
        }
        if (in_column >= in_metadata.GetIndexColumns().size())
        {
            SE_THROW_INVALID_ARG(RANGE_SCG_FILE);
        }
        const RURExtIndexColumn* lastColumn = in_metadata.GetIndexColumns()[in_column];
        VIREO_ASSERT_MSG(lastColumn, "%s", "lastColumn");
        return AutoPtr<RURExtColumnRangeCondition>(
            new RURExtColumnRangeCondition(*lastColumn->GetMetadata(), in_minimumType, in_maximumType));
    }

    ETSeekConditionStatus ETRangeSCG::UpdateLastColumnConditionData()
    {
        if (m_seekCondition.HasLastColumnCondition())
        {
            AutoPtr<RURExtColumnCondition> lastColumnCondition = m_seekCondition.TakeLastColumnCondition();
            VIREO_ASSERT_MSG(!lastColumnCondition.IsNull(), "%s", "!lastColumnCondition.IsNull()");
            const RURExtColumnConditionType type = lastColumnCondition->GetConditionType();
            if (RUREXT_COND_RANGE == type)
            {
                m_rangeCondition = lastColumnCondition;
            }
            else if (RUREXT_COND_NOT_NULL == type)
            {
                m_notNullCondition = lastColumnCondition;
            }
            else
            {
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(type));
            }
        }
        bool changed = false;
        RangeBound minimum = { false, RUREXT_RANGE_INFINITE, RURExtKeySegment() };
        RangeBound maximum = { false, RUREXT_RANGE_INFINITE, RURExtKeySegment() };
        if ((RUREXT_RANGE_INFINITE != m_minimumType) &&
            !UpdateBound(*m_minimumDataSource, m_minimumType, MINIMUM_RULES, true, changed, minimum))
        {
            return ET_SEEK_CONDITION_NO_MATCH;
        }
        if ((RUREXT_RANGE_INFINITE != m_maximumType) &&
            !UpdateBound(*m_maximumDataSource, m_maximumType, MAXIMUM_RULES, false, changed, maximum))
        {
            return ET_SEEK_CONDITION_NO_MATCH;
        }
        if (minimum.m_used || maximum.m_used)
        {
            VIREO_ASSERT_MSG(!m_rangeCondition.IsNull(), "%s", "!m_rangeCondition.IsNull()");
            RURExtColumnRangeCondition* range = m_rangeCondition->GetAsColumnRange();
            range->SetMinimumType(minimum.m_used ? minimum.m_type : RUREXT_RANGE_INFINITE);
            if (minimum.m_used)
            {
                range->SetMinimumSegment(minimum.m_value, false);
            }
            range->SetMaximumType(maximum.m_used ? maximum.m_type : RUREXT_RANGE_INFINITE);
            if (maximum.m_used)
            {
                range->SetMaximumSegment(maximum.m_value, false);
            }
            m_seekCondition.SetLastColumnCondition(m_rangeCondition);
        }
        else
        {
            VIREO_ASSERT_MSG(!m_notNullCondition.IsNull(), "%s", "!m_notNullCondition.IsNull()");
            m_seekCondition.SetLastColumnCondition(m_notNullCondition);
        }
        return changed ? ET_SEEK_CONDITION_CHANGED : ET_SEEK_CONDITION_UNCHANGED;
    }
}
}

#include "SQLEngine/Executor/ETInSCG.h"

#include <algorithm>

#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"
#include "SQLEngine/Executor/TemporaryTable/ETIndexComparator.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const IN_SCG_FILE = "Executor/ETInSCG";

        const RURExtIndexColumn& InColumn(const IUseableIndexMetadata& in_metadata, vireo_uint16 in_column)
        {
            const RURExtIndexColumn* column = in_metadata.GetIndexColumns().at(in_column);
            VIREO_ASSERT_MSG(column, "%s", "column");
            return *column;
        }
    }

    ETInSCG::ETInSCG(const IUseableIndexMetadata& in_metadata, AutoVector<ETSeekConditionDataSource>& io_equalitySources,
                     vireo_uint16 in_numEqualityColumns, AutoVector<ETSeekConditionDataSource>& io_inListSources,
                     RURExtCustomBehaviorProvider* in_customBehaviorProvider) :
        ETSeekConditionGenerator(in_metadata, io_equalitySources,
                                 AutoPtr<RURExtColumnCondition>(new RURExtColumnInSetCondition(
                                     *InColumn(in_metadata, in_numEqualityColumns).GetMetadata())))
    {
        m_inListSources.swap(io_inListSources);
        VIREO_ASSERT_MSG(in_customBehaviorProvider, "%s", "in_customBehaviorProvider");
        const RURExtIndexColumn& column = InColumn(in_metadata, in_numEqualityColumns);
        m_comparator = ETIndexComparator::CreateCellComparator(*column.GetMetadata(), column.GetColumnMetadata(),
                                                               *in_customBehaviorProvider);
        if (m_inListSources.empty())
        {
            SE_THROW_INVALID_ARG(IN_SCG_FILE);
        }
        VIREO_ASSERT_MSG(in_numEqualityColumns == GetDataSourceCount(), "%s",
                         "in_numEqualityColumns == GetDataSourceCount()");
        m_values.reserve(m_inListSources.size());
        for (ETSeekConditionDataSource* dataSource : m_inListSources)
        {
            VIREO_ASSERT_MSG(dataSource, "%s", "dataSource");
            AddChild(dataSource->GetValueExpr());
        }
    }

    ETInSCG::~ETInSCG()
    {
    }

    ETSeekConditionStatus ETInSCG::UpdateLastColumnConditionData()
    {
        m_values.clear();
        bool anyChanged = false;
        for (ETSeekConditionDataSource* dataSource : m_inListSources)
        {
            ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
            anyChanged = dataSource->UpdateData(status) || anyChanged;
            if (ET_SEEK_DATA_CONVERTED != status)
            {
                continue;
            }
            const RURExtKeySegment value = dataSource->GetData();
            if (nullptr != value.m_data)
            {
                m_values.push_back(value);
            }
        }
        if (m_values.empty())
        {
            return ET_SEEK_CONDITION_NO_MATCH;
        }
        if (!anyChanged)
        {
            return ET_SEEK_CONDITION_UNCHANGED;
        }
        const ICellComparator& comparator = *m_comparator;
        auto less = [&comparator](const RURExtKeySegment& in_left, const RURExtKeySegment& in_right) {
            return 0 > comparator.Compare(in_left.m_data, in_left.m_length, in_right.m_data, in_right.m_length);
        };
        std::sort(m_values.begin(), m_values.end(), less);
        auto equal = [&comparator](const RURExtKeySegment& in_left, const RURExtKeySegment& in_right) {
            return 0 == comparator.Compare(in_left.m_data, in_left.m_length, in_right.m_data, in_right.m_length);
        };
        m_values.erase(std::unique(m_values.begin(), m_values.end(), equal), m_values.end());
        RURExtColumnCondition* condition = m_seekCondition.GetLastColumnCondition();
        VIREO_ASSERT_MSG(condition && condition->GetAsColumnInSet(), "%s", "condition->GetAsColumnInSet()");
        // The values refer to the sources' bytes.
        condition->GetAsColumnInSet()->SetKeyData(m_values, false);
        return ET_SEEK_CONDITION_CHANGED;
    }
}
}

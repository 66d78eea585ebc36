#include "SQLEngine/Executor/ETree/Relational/ETUnpivotNoNull.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETUnpivotNoNull::ETUnpivotNoNull(AutoPtr<ETRelationalExpr> in_input, AutoPtr<ETUnpivotGroupDefinitionList> in_groups,
                                     AEUnpivot& in_unpivot) :
        ETUnpivot(std::move(in_input), std::move(in_groups), in_unpivot)
    {
        const vireo_uint16 count = GetColumnCount();
        m_cachedRow.reserve(count);
        m_isCellCachedFlags.reserve(count);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            const SqlTypeMetadata& metadata = *GetColumn(i)->GetMetadata();
            const bool cached = !metadata.IsLOBType();
            std::unique_ptr<DataRequest> request(new DataRequest(metadata, false));
            request->SetOffset(0);
            // A cached value is read whole: a non-long type bounds its size.
            // A long one is only tested for NULL here.
            request->SetMaxSize(cached ? -1 : 0);
            m_cachedRow.push_back(std::move(request));
            m_isCellCachedFlags.push_back(cached ? 1 : 0);
        }
    }

    ETUnpivotNoNull::~ETUnpivotNoNull()
    {
    }

    bool ETUnpivotNoNull::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETUnpivotNoNull::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool ETUnpivotNoNull::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT_MSG(in_column < m_isCellCachedFlags.size(), "%s", "in_column < m_isCellCachedFlags.size()");
        if (0 == m_isCellCachedFlags[in_column])
        {
            return ETUnpivot::RetrieveData(in_column, io_request);
        }
        VIREO_ASSERT_MSG(in_column < m_cachedRow.size(), "%s", "in_column < m_cachedRow.size()");
        return SatisfyWith(io_request, *m_cachedRow[in_column]->GetSqlData());
    }

    bool ETUnpivotNoNull::DoMove(const ETMoveRequest& in_request)
    {
        while (ETUnpivot::DoMove(in_request))
        {
            if (ShouldKeepRow())
            {
                return true;
            }
        }
        return false;
    }

    bool ETUnpivotNoNull::ShouldKeepRow()
    {
        const std::vector<vireo_int32>& kinds = GetColumnTypes();
        for (vireo_uint16 i = 0; i < m_cachedRow.size(); ++i)
        {
            DataRequest& request = *m_cachedRow[i];
            ETUnpivot::RetrieveData(i, request);
            if ((VALUE_COLUMN == kinds[i]) && request.GetSqlData()->IsNull())
            {
                return false;
            }
        }
        return true;
    }
}
}

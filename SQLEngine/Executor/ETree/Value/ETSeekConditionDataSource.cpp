#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETSeekConditionDataSource::ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> in_valueExpr,
                                                         const Support::SqlTypeMetadata& in_type) :
        m_valueExpr(in_valueExpr),
        m_request(in_type, true),
        m_status(ET_SEEK_DATA_EXACT)
    {
        VIREO_ASSERT_MSG(!m_valueExpr.IsNull(), "%s", "!m_valueExpr.IsNull()");
    }

    ETSeekConditionDataSource::~ETSeekConditionDataSource()
    {
    }

    bool ETSeekConditionDataSource::UpdateData(ETSeekConditionDataConversionStatus& out_status)
    {
        const bool changed = IsCacheInvalid();
        if (changed)
        {
            m_request.GetSqlData()->SetNull(false);
            m_valueExpr->RetrieveData(m_request);
            m_status = ET_SEEK_DATA_EXACT;
            SetCacheInvalid(false);
        }
        out_status = m_status;
        return changed;
    }

    RURExtKeySegment ETSeekConditionDataSource::GetData() const
    {
        if ((ET_SEEK_DATA_BELOW_RANGE == m_status) || (ET_SEEK_DATA_ABOVE_RANGE == m_status))
        {
            SE_THROW_INVALID_OPR("GetData", "Executor/ETree/Value/ETSeekConditionDataSource");
        }
        Support::SqlData* data = m_request.GetSqlData();
        return data->IsNull() ? RURExtKeySegment() : RURExtKeySegment(data->GetBuffer(), data->GetLength());
    }
}
}

#include "RUR/RURMetadataFilter.h"

#include <vector>

#include "RUR/IResult.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    RURMetadataFilter::RURMetadataFilter(RUROutputMetadataColumnTag in_tag) : m_tag(in_tag)
    {
    }

    RURMetadataFilter::~RURMetadataFilter()
    {
    }

    AutoPtr<RURMetadataFilter> RURMetadataFilter::Clone() const
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring("RURMetadataFilter::Clone"));
        params.push_back(vireo_wstring(__FILE__));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    bool RURMetadataFilter::Filter(const vireo_wstring& in_value) const
    {
        SqlData* data = GetSqlData();
        const SqlTypeMetadata& sqlMeta = *data->GetMetadata();
        if (ZUZ_BUFFER_ATTACHED == sqlMeta.GetBufferOwnership())
        {
            // The holder points into the text, which outlives the call below.
            VIREO_ASSERT(sqlMeta.GetEncoding() == vireo_wstring::GetInternalEncoding());
            if (in_value.IsNull())
            {
                data->SetNull(true);
            }
            else
            {
                RURTypeUtilities::OutputAttachedVarBinaryData(
                    in_value.GetConstBuffer(), static_cast<vireo_uint32>(in_value.GetLengthInBytes()),
                    *data, 0, IResult::RETRIEVE_ALL_DATA);
            }
        }
        else
        {
            const bool truncated = RURTypeUtilities::OutputWVarCharStringData(
                in_value, data, 0, IResult::RETRIEVE_ALL_DATA);
            VIREO_ASSERT(!truncated);
        }
        return Filter();
    }
}
}

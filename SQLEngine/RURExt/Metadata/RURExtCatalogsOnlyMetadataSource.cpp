#include "SQLEngine/RURExt/Metadata/RURExtCatalogsOnlyMetadataSource.h"

#include <utility>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtCatalogsOnlyMetadataSource::RURExtCatalogsOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                       AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RURMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
        if (m_helper.IsNull())
        {
            SE_THROW_INVALID_ARG("RURExt/Metadata/RURExtCatalogsOnlyMetadataSource");
        }
    }

    RURExtCatalogsOnlyMetadataSource::~RURExtCatalogsOnlyMetadataSource()
    {
    }

    void RURExtCatalogsOnlyMetadataSource::CloseCursor()
    {
    }

    bool RURExtCatalogsOnlyMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                       vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        switch (static_cast<vireo_int32>(in_tag))
        {
            case 0:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(m_currentIdentifier.m_catalog, io_data,
                                                                       in_offset, in_maxSize);
            case 4:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }

    bool RURExtCatalogsOnlyMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        CheckRURExtMetadataDirection(in_direction);
        while (m_helper->GetNextTableName(m_currentIdentifier))
        {
            if (m_producedCatalogs.insert(m_currentIdentifier.m_catalog).second)
            {
                return true;
            }
        }
        return false;
    }
}
}

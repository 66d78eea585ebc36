#include "RUR/RUREmptyMetadataSource.h"

#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RUREmptyMetadataSource::RUREmptyMetadataSource(const RURRestrictionMap& in_restrictions) :
        RURMetadataSource(in_restrictions)
    {
    }

    RUREmptyMetadataSource::~RUREmptyMetadataSource()
    {
    }

    void RUREmptyMetadataSource::CloseCursor()
    {
    }

    bool RUREmptyMetadataSource::GetMetadata(RUROutputMetadataColumnTag /* in_tag */,
                                             Support::SqlData* io_data, vireo_int32 /* in_offset */,
                                             vireo_int32 /* in_maxSize */)
    {
        VIREO_ASSERT(io_data);
        io_data->SetNull(true);
        return false;
    }

    bool RUREmptyMetadataSource::Move(RURDirection /* in_direction */, vireo_int32 /* in_offset */)
    {
        return false;
    }
}
}

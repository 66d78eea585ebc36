/*
 * Supplies the default behaviour of a metadata source, so that a derived source overrides just
 * what it supports; the constructor stores the restrictions for it.
 */
#include "RUR/RURMetadataSource.h"

#include "ResultErrors.h"

namespace Vireo
{
namespace RUR
{
    RURMetadataSource::RURMetadataSource(const RURRestrictionMap& in_restrictions) :
        m_restrictions(in_restrictions)
    {
    }

    RURMetadataSource::~RURMetadataSource()
    {
    }

    void RURMetadataSource::GetCustomColumns(std::vector<RURCustomMetadataColumn*>& /* io_columns */)
    {
    }

    bool RURMetadataSource::GetCustomMetadata(vireo_uint16 /* in_customColumnID */,
                                              Support::SqlData* /* io_data */,
                                              vireo_int32 /* in_offset */,
                                              vireo_int32 /* in_maxSize */)
    {
        // A source that announces custom columns must override this method too, as the default
        // refuses the request.
        ResultErrors::ThrowRefusal(L"FuncNotSupported");
    }

    vireo_int32 RURMetadataSource::GetRowCount()
    {
        // Reports -1, which cannot be a real count.
        return -1;
    }

    // Leaving both maps empty makes the column factory keep its own metadata.
    void RURMetadataSource::GetOverriddenColumnMetadata(OverriddenTypeMap& /* io_types */,
                                                        OverriddenColumnMetadataMap& /* io_metadata */)
    {
    }

    void RURMetadataSource::PassdownFilters(std::vector<RURMetadataFilter*>& /* io_filters */)
    {
    }
}
}

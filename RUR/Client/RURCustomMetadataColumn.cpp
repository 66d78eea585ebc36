#include "RUR/RURCustomMetadataColumn.h"

namespace Vireo
{
namespace RUR
{
    RURCustomMetadataColumn::RURCustomMetadataColumn(
        Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
        Support::AutoPtr<RURColumnMetadata> in_columnMetadata, vireo_uint16 in_customColumnID) :
        RURColumn(in_metadata, in_columnMetadata),
        m_customColumnID(in_customColumnID)
    {
    }

    RURCustomMetadataColumn::~RURCustomMetadataColumn()
    {
    }
}
}

/*
 * Gives the size and collation of catalog columns. The size comes from the row of the tag,
 * directly or through the connection property it names; the collation is the same default for
 * every column.
 */
#include "CatalogColumnTags.h"
#include "RUR/IConnection.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURDataEngine.h"
#include "Support/AttributeData.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // What a stored 0 (no limit) sizes a name column to.
        const vireo_uint16 UNLIMITED_NAME_LENGTH = 1024;
    }

    IDataEngine::CatalogFunctionHelper::CatalogFunctionHelper(IConnection& in_connection) :
        m_connection(in_connection)
    {
    }

    IDataEngine::CatalogFunctionHelper::~CatalogFunctionHelper()
    {
    }

    vireo_uint16 IDataEngine::CatalogFunctionHelper::GetColumnSize(
        RUROutputMetadataColumnTag in_tag, RURMetadataTableID /* in_tableID */) const
    {
        const CatalogColumnTags::TagInfo* info = CatalogColumnTags::Find(in_tag);
        if (nullptr == info)
        {
            CatalogColumnTags::ThrowInvalidColumnTag(in_tag);
        }
        // A fixed 0, as in the row of DATA_TYPE, is returned as it is; only a 0 read from a
        // property becomes 1024.
        if (RUR_CONN_ALL == info->m_lengthProperty)
        {
            return info->m_fixedLength;
        }
        // Read anew on each call. For TABLE_NAME a stored 128 gives 128 and a stored 0 gives 1024.
        const vireo_uint16 length = m_connection.GetProperty(info->m_lengthProperty)->GetUInt16Value();
        return (0 == length) ? UNLIMITED_NAME_LENGTH : length;
    }

    Support::SharedPtr<ICollation> IDataEngine::CatalogFunctionHelper::GetStringCollation(
        RUROutputMetadataColumnTag /* in_tag */, RURMetadataTableID /* in_tableID */) const
    {
        return RURColumnMetadata::GetDefaultCollation();
    }
}
}

#ifndef VIREO_RUR_CLIENT_CATALOGCOLUMNTAGS_H
#define VIREO_RUR_CLIENT_CATALOGCOLUMNTAGS_H

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // The one table of the catalog column tags: what every catalog column
    // of a tag looks like, whatever its table and interface.
    namespace CatalogColumnTags
    {
        struct TagInfo
        {
            RUROutputMetadataColumnTag m_tag;
            // Null where the name depends on the table and the interface.
            const wchar_t* m_name;
            vireo_int16 m_sqlType;
            bool m_isUnsigned;
            bool m_isNullable;
            // The maximum-length property that sizes the column, or
            // RUR_CONN_ALL for the fixed length.
            RURConnPropertyKey m_lengthProperty;
            vireo_uint16 m_fixedLength;
        };

        // Null for a tag that no catalog column carries.
        const TagInfo* Find(vireo_int32 in_tag);

        // Whether the column is wide character data.
        bool IsCharacter(const TagInfo& in_info);

        // The tag a column of in_tag is read from the source under.
        RUROutputMetadataColumnTag ReadUnder(RUROutputMetadataColumnTag in_tag);

        // RURException "InvalidColumnTag" with the tag as signed decimal text.
        [[noreturn]] void ThrowInvalidColumnTag(vireo_int32 in_tag);
    }
}
}

#endif

#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEYINFO_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETCOLUMNKEYINFO_H

#include "RUR/ICollation.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // One key column of a key set: its number, its type (borrowed: the
    // columns' metadata outlives the key set), its collation and whether it
    // orders ascending.
    class ETColumnKeyInfo
    {
    public:
        // No type and no collation: a key set refuses it.
        ETColumnKeyInfo() : m_column(0), m_metadata(nullptr), m_isAscending(true) {}

        ETColumnKeyInfo(vireo_uint16 in_column, const Support::SqlTypeMetadata& in_metadata,
                        const Support::SharedPtr<RUR::ICollation>& in_collation, bool in_isAscending) :
            m_column(in_column),
            m_metadata(&in_metadata),
            m_collation(in_collation),
            m_isAscending(in_isAscending)
        {
        }

        vireo_uint16 GetColumn() const
        {
            return m_column;
        }

        // Null for a default-constructed info.
        const Support::SqlTypeMetadata* GetMetadata() const
        {
            return m_metadata;
        }

        const Support::SharedPtr<RUR::ICollation>& GetCollation() const
        {
            return m_collation;
        }

        bool IsAscending() const
        {
            return m_isAscending;
        }

    private:
        vireo_uint16 m_column;
        const Support::SqlTypeMetadata* m_metadata;
        Support::SharedPtr<RUR::ICollation> m_collation;
        bool m_isAscending;
    };
}
}

#endif

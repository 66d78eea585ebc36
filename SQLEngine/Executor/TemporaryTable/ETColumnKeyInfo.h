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
    // columns' metadata outlives the key set), its collation, whether it
    // orders ascending and whether the rows compared keep only the first
    // bytes of its long values (a long-data type's, or a wide column's in a
    // table that keeps it as long data).
    class ETColumnKeyInfo
    {
    public:
        // No type and no collation: a key set refuses it.
        ETColumnKeyInfo() : m_column(0), m_metadata(nullptr), m_isAscending(true), m_isCut(false) {}

        // in_isCut: rows keep the first bytes of long values, as they always
        // do those of a long-data type.
        ETColumnKeyInfo(vireo_uint16 in_column, const Support::SqlTypeMetadata& in_metadata,
                        const Support::SharedPtr<RUR::ICollation>& in_collation, bool in_isAscending,
                        bool in_isCut = false) :
            m_column(in_column),
            m_metadata(&in_metadata),
            m_collation(in_collation),
            m_isAscending(in_isAscending),
            m_isCut(in_isCut)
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

        bool IsCut() const
        {
            return m_isCut;
        }

    private:
        vireo_uint16 m_column;
        const Support::SqlTypeMetadata* m_metadata;
        Support::SharedPtr<RUR::ICollation> m_collation;
        bool m_isAscending;
        bool m_isCut;
    };
}
}

#endif

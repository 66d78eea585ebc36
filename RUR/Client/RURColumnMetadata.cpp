#include "RUR/RURColumnMetadata.h"

#include "RUR/RURBinaryCollation.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The process-wide default collation and its lock, made at load.
        struct DefaultCollation
        {
            DefaultCollation() : m_collation(new RURBinaryCollation())
            {
            }

            Support::CriticalSection m_lock;
            Support::SharedPtr<ICollation> m_collation;
        };

        // Made on first use, so that metadata built by another unit's static
        // initialiser finds it, and at load at the latest.
        DefaultCollation& TheDefaultCollation()
        {
            static DefaultCollation s_defaultCollation;
            return s_defaultCollation;
        }

        DefaultCollation& g_defaultCollationAtLoad = TheDefaultCollation();

        bool IsComparableKind(vireo_uint32 in_type)
        {
            return in_type <= RURColumnMetadata::VIREO_RESERVED_TYPE_UPPER;
        }
    }

    const vireo_uint32 RURColumnMetadata::VIREO_RESERVED_TYPE_UPPER;

    RURColumnMetadata::RURColumnMetadata(const Support::SharedPtr<ICollation>& in_collation) :
        m_collation(in_collation.IsNull() ? GetDefaultCollation() : in_collation),
        m_name(L""),
        m_tableName(L""),
        m_schemaName(L""),
        m_catalogName(L""),
        m_nullable(RUR_NULLABLE_UNKNOWN),
        m_searchable(RUR_PRED_SEARCHABLE),
        m_updatable(RUR_READ_ONLY),
        m_collatingCoercibility(RUR_COERCIBILITY_DEFAULT),
        m_autoUnique(false),
        m_caseSensitive(true),
        m_unnamed(true),
        m_sortable(true)
    {
    }

    RURColumnMetadata::~RURColumnMetadata()
    {
    }

    RURColumnMetadata* RURColumnMetadata::Clone() const
    {
        return new RURColumnMetadata(*this);
    }

    bool RURColumnMetadata::operator==(const RURColumnMetadata& in_other) const
    {
        VIREO_ASSERT(IsComparableKind(GetType()) && IsComparableKind(in_other.GetType()));
        if (GetType() != in_other.GetType())
        {
            return false;
        }
        // Both null counts as the same collation; one null as different.
        if (m_collation.IsNull() || in_other.m_collation.IsNull())
        {
            if (m_collation.Get() != in_other.m_collation.Get())
            {
                return false;
            }
        }
        else if (!m_collation->IsEqual(*in_other.m_collation))
        {
            return false;
        }
        return (m_label == in_other.m_label) && (m_baseName == in_other.m_baseName) &&
               (m_name == in_other.m_name) && (m_baseTableName == in_other.m_baseTableName) &&
               (m_tableName == in_other.m_tableName) && (m_schemaName == in_other.m_schemaName) &&
               (m_catalogName == in_other.m_catalogName) &&
               (m_nullable == in_other.m_nullable) && (m_searchable == in_other.m_searchable) &&
               (m_updatable == in_other.m_updatable) &&
               (m_collatingCoercibility == in_other.m_collatingCoercibility) &&
               (m_autoUnique == in_other.m_autoUnique) &&
               (m_caseSensitive == in_other.m_caseSensitive) &&
               (m_unnamed == in_other.m_unnamed) && (m_sortable == in_other.m_sortable);
    }

    vireo_uint32 RURColumnMetadata::GetType() const
    {
        return 0;
    }

    Support::SharedPtr<ICollation> RURColumnMetadata::GetDefaultCollation()
    {
        DefaultCollation& defaultCollation = TheDefaultCollation();
        Support::CriticalSectionLock lock(defaultCollation.m_lock);
        return defaultCollation.m_collation;
    }

    void RURColumnMetadata::SetDefaultCollation(const Support::SharedPtr<ICollation>& in_collation)
    {
        DefaultCollation& defaultCollation = TheDefaultCollation();
        Support::CriticalSectionLock lock(defaultCollation.m_lock);
        defaultCollation.m_collation = in_collation;
    }
}
}

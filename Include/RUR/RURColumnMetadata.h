#ifndef VIREO_RUR_RURCOLUMNMETADATA_H
#define VIREO_RUR_RURCOLUMNMETADATA_H

#include "RUR/ICollation.h"
#include "RUR/RURCollatingCoercibility.h"
#include "RUR/RURNullable.h"
#include "RUR/RURSearchable.h"
#include "RUR/RURUpdatable.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // A column's names, attributes and collation; whoever builds a column
    // writes the fields directly. Null and empty strings differ here: the
    // label and the base names start null, the other names empty.
    class RURColumnMetadata
    {
    public:
        // The kinds above this belong to no record that operator== compares.
        static const vireo_uint32 VIREO_RESERVED_TYPE_UPPER = 1024;

        // A null collation stands for the process-wide default.
        explicit RURColumnMetadata(const Support::SharedPtr<ICollation>& in_collation);

        virtual ~RURColumnMetadata();

        // Shares the collation object, copies the rest; owned by the caller.
        virtual RURColumnMetadata* Clone() const;

        // Copies every field and shares the collation.
        RURColumnMetadata& operator=(const RURColumnMetadata& in_other) = default;

        // Kind, collation equality, the seven strings (a null string equals
        // only a null one), the four numbers and the four flags.
        virtual bool operator==(const RURColumnMetadata& in_other) const;

        // The record's kind: 0 for this class.
        virtual vireo_uint32 GetType() const;

        // A new reference to the process-wide default, taken under its lock.
        static Support::SharedPtr<ICollation> GetDefaultCollation();

        // Records built before keep the collation they have.
        static void SetDefaultCollation(const Support::SharedPtr<ICollation>& in_collation);

        Support::SharedPtr<ICollation> m_collation;
        Support::vireo_wstring m_label;
        Support::vireo_wstring m_baseName;
        Support::vireo_wstring m_name;
        Support::vireo_wstring m_baseTableName;
        Support::vireo_wstring m_tableName;
        Support::vireo_wstring m_schemaName;
        Support::vireo_wstring m_catalogName;
        RURNullable m_nullable;
        RURSearchable m_searchable;
        RURUpdatable m_updatable;
        RURCollatingCoercibility m_collatingCoercibility;
        bool m_autoUnique;
        bool m_caseSensitive;
        bool m_unnamed;
        bool m_sortable;

    protected:
        RURColumnMetadata(const RURColumnMetadata& in_other) = default;
    };
}
}

#endif

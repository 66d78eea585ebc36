#ifndef VIREO_ODBC_DESCRIPTORRECORD_H
#define VIREO_ODBC_DESCRIPTORRECORD_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlCDataTypeUtilities;
    class SqlDataTypeUtilities;
    class TypeMetadata;
}

namespace RUR
{
    class IConnection;
}

namespace ODBC
{
    // What every descriptor record shares: the verbose type, the date-time or
    // interval subcode, the rules that tie them to the concise type, and the
    // consistency check that ODBC reports as HY021. The concise type and the
    // other type properties live in the metadata each kind keeps.
    class DescriptorRecord
    {
    public:
        // The connection and its type utilities are not owned.
        DescriptorRecord(RUR::IConnection* in_connection, vireo_int16 in_type, vireo_int16 in_intervalCode);

        virtual ~DescriptorRecord();

        // Whether the code is one of the kind's own general types.
        virtual bool IsLegalGeneralType(vireo_int16 in_type) const = 0;

        // Sets the concise type (through SetTypeAndIntervalCode); returns
        // whether it changed.
        virtual bool SetConciseType(vireo_int16 in_conciseType) = 0;

        bool IsLegalType(vireo_int16 in_type, vireo_int16 in_conciseType) const;

        bool IsLegalConciseType(vireo_int16 in_conciseType) const;

        void SetTypeAndIntervalCode(vireo_int16 in_conciseType);

        // The action behind setting SQL_DESC_TYPE: SQL_DATETIME and
        // SQL_INTERVAL take the stored subcode, so it must be set first. A
        // refused type (HY021) changes nothing.
        void SetType(vireo_int16 in_type);

        // Called whenever a type-associated field changes value.
        void OnConsistencyPotentiallyViolated() { m_isConsistent = false; }

        // Runs the checks once per change of the type fields; a failure
        // leaves the record unchecked so the next call checks again.
        void CheckConsistency(vireo_int16 in_conciseType, const Support::TypeMetadata& in_metadata);

        vireo_int16 GetType() const { return m_type; }

        vireo_int16 GetIntervalCode() const { return m_intervalCode; }

        bool IsConsistent() const { return m_isConsistent; }

    protected:
        void SetIntervalCode(vireo_int16 in_code) { m_intervalCode = in_code; }

        RUR::IConnection* GetConnection() const { return m_connection; }

        const Support::SqlCDataTypeUtilities& GetCTypeUtilities() const { return *m_cTypeUtilities; }

        // For kinds whose records are copied whole (parameter sources keep
        // their own copy of a parameter's record).
        DescriptorRecord(const DescriptorRecord&) = default;

    private:
        DescriptorRecord& operator=(const DescriptorRecord&) = delete;

        vireo_int16 m_type;
        vireo_int16 m_intervalCode;
        RUR::IConnection* m_connection;
        Support::SqlDataTypeUtilities* m_sqlTypeUtilities;
        Support::SqlCDataTypeUtilities* m_cTypeUtilities;
        bool m_isConsistent;
    };
}
}

#endif

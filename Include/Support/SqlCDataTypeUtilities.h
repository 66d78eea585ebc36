#ifndef VIREO_SUPPORT_SQLCDATATYPEUTILITIES_H
#define VIREO_SUPPORT_SQLCDATATYPEUTILITIES_H

#include "Support/AttributeType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlCTypeMetadata;
    class SqlTypeMetadata;

    // Classifies ODBC C type codes. A driver that adds custom C types
    // overrides the custom-type operations and any predicate; the operations
    // that build on others call them virtually.
    class SqlCDataTypeUtilities
    {
    public:
        SqlCDataTypeUtilities();

        virtual ~SqlCDataTypeUtilities();

        virtual bool IsCharacterOrBinaryType(vireo_int16 in_cType) const;
        virtual bool IsApproximateNumericType(vireo_int16 in_cType) const;
        virtual bool IsExactNumericType(vireo_int16 in_cType) const;

        // SQL_C_DATE is not a date/time type on this side.
        virtual bool IsDatetimeType(vireo_int16 in_cType) const;

        virtual bool IsIntegerType(vireo_int16 in_cType) const;
        virtual bool IsIntervalType(vireo_int16 in_cType) const;
        virtual bool IsSupportedCustomType(vireo_int16 in_cType) const;
        virtual bool IsSupportedCustomMetadataField(vireo_int16 in_cType,
                                                    vireo_int16 in_fieldId) const;

        // The kind of a custom field's value: ATTR_UINT32 unless overridden.
        virtual AttributeType GetCustomMetadataFieldType(vireo_int16 in_fieldId) const;

        virtual bool IsTimeType(vireo_int16 in_cType) const;

        // The ODBC name of a named C type; the decimal text of any other code
        // (SQL_C_GUID and SQL_C_DEFAULT among them).
        virtual vireo_wstring GetStringForCType(vireo_int16 in_cType) const;

        // False for the integer, character, binary and date types and
        // SQL_C_DEFAULT; true for every other code, unknown ones included.
        virtual bool RequiresPrecision(vireo_int16 in_cType) const;

        virtual bool IsUnsigned(vireo_int16 in_cType) const;

        // Whether the C type of the buffer imposes a signedness on the SQL
        // value, and which (true: unsigned). When it returns false the
        // out-flag is left as it was.
        virtual bool ChangeSignedness(const SqlCTypeMetadata& in_cMetadata,
                                      const SqlTypeMetadata& in_sqlMetadata,
                                      bool& io_isUnsigned) const;

    private:
        SqlCDataTypeUtilities(const SqlCDataTypeUtilities&) = delete;
        SqlCDataTypeUtilities& operator=(const SqlCDataTypeUtilities&) = delete;
    };
}
}

#endif

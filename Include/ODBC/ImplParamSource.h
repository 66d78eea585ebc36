#ifndef VIREO_ODBC_IMPLPARAMSOURCE_H
#define VIREO_ODBC_IMPLPARAMSOURCE_H

#include "RUR/IParameterSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace ODBC
{
    class ImplParamDescriptorRecord;

    // What the data store reads of one parameter's description, from an IPD
    // record: the statement's own or a copy this source owns. Writing and the
    // value are left to the subclasses.
    //
    // Field reads that fail reach the data store as CallbackException with
    // the record's diagnostic, row and column.
    class ImplParamSource : public RUR::IParameterSource
    {
    public:
        // With in_copy the source works on its own copy of the record, whose
        // binding-changed flag it clears unless the parameter is
        // input/output. The statement's record must outlive a source that
        // does not copy it. The flag seen now is what HasBindingChanged
        // reports.
        ImplParamSource(ImplParamDescriptorRecord& in_record, bool in_copy);

        // Shares the record in use; a source owning a copy refuses with a
        // runtime error.
        ImplParamSource(const ImplParamSource& in_other);

        ~ImplParamSource() override;

        vireo_int32 GetIntervalPrecision() override;
        vireo_uint64 GetLength() override;
        Support::vireo_wstring GetName() override;
        vireo_int32 GetNumPrecRadix() override;
        vireo_uint64 GetOctetLength() override;
        // "InvalidParameterType" for a value other than 1, 2 and 4.
        RUR::RURParameterType GetParameterType() override;
        vireo_int16 GetPrecision() override;
        vireo_int16 GetScale() override;
        Support::EncodingType GetEncoding() override;
        vireo_int16 GetSqlType() override;
        vireo_int16 GetDataSourceType() override;
        // "DescFieldNotRecg" for a value other than 0, 1 and 2.
        RUR::RURNullable IsNullable() override;
        bool IsUnsigned() override;
        vireo_uint16 GetParameterNumber() override;
        // "DescFieldNotRecg" for a value other than 0 and 1.
        bool IsCaseSensitive() override;
        // "DescFieldNotRecg" for a value other than 0 and 1.
        bool IsUnnamed() override;
        Support::SqlTypeMetadata* GetMetadata() override;
        Support::AttributeData* GetCustomField(vireo_int16 in_field) override;
        bool HasBindingChanged() override;

        ImplParamDescriptorRecord& GetIpdRecord() const { return *m_record; }

    private:
        ImplParamSource& operator=(const ImplParamSource&) = delete;

        // A 16- or 32-bit field of the record, read as the data store reads it.
        vireo_int32 ReadField(vireo_int16 in_field) const;

        Support::AutoPtr<ImplParamDescriptorRecord> m_ownedRecord;
        ImplParamDescriptorRecord* m_record;
        bool m_bindingChanged;
    };
}
}

#endif

#ifndef VIREO_ODBC_APPDESCRIPTORRECORD_H
#define VIREO_ODBC_APPDESCRIPTORRECORD_H

#include <sql.h>

#include "ODBC/DescriptorRecord.h"
#include "Support/AutoPtr.h"
#include "Support/SqlCData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlCData;
    class SqlTypeMetadata;
}

namespace ODBC
{
    class AppDescriptor;

    // One record of an application descriptor: the application's buffer for
    // a column or parameter, as a C type description with the data pointer,
    // and the octet-length and indicator pointers.
    class AppDescriptorRecord : public DescriptorRecord
    {
    public:
        // A new SQL_C_DEFAULT record with null pointers. A record without an
        // owner is a descriptor's default record and cannot be set.
        AppDescriptorRecord(RUR::IConnection* in_connection, AppDescriptor* in_owner,
                            SQLUSMALLINT in_recNumber);

        // The buffer description goes back to the connection's pool.
        ~AppDescriptorRecord() override;

        // The C types the connection supports, its own custom types included.
        bool IsLegalGeneralType(vireo_int16 in_type) const override;

        // An illegal type throws InvalidCTypeException "IllegalDescConciseType".
        // The C metadata is reset to the type's defaults even for the same
        // type.
        bool SetConciseType(vireo_int16 in_conciseType) override;

        // The standard fields and SQL_DESC_ENCODING. A type-associated field
        // detaches the data pointer on every set; only a changed value moves
        // the owner's change counts and asks for a new consistency check.
        void SetField(Support::IWarningListener* in_listener, SQLSMALLINT in_field, SQLPOINTER in_value,
                      SQLINTEGER in_length);

        void GetField(Support::IWarningListener* in_listener, SQLSMALLINT in_field, SQLPOINTER out_value,
                      SQLINTEGER in_bufferLength, SQLINTEGER* out_length, bool in_lengthsInChars) const;

        // Fields of a driver-defined C type; lengths in bytes only.
        void SetCustomField(Support::IWarningListener* in_listener, SQLSMALLINT in_field,
                            SQLPOINTER in_value, SQLINTEGER in_length);

        void GetCustomField(Support::IWarningListener* in_listener, SQLSMALLINT in_field,
                            SQLPOINTER out_value, SQLINTEGER in_bufferLength, SQLINTEGER* out_length,
                            bool in_lengthsInChars) const;

        // The twelve standard record fields of an application descriptor.
        static bool IsSupportedField(SQLSMALLINT in_field);

        // SQL_DESC_ENCODING.
        static bool IsSupportedSDKField(SQLSMALLINT in_field);

        // For SQL_C_DEFAULT only: the encoding the parameter's default C type
        // is delivered in. Moves no change count.
        void OverrideEncodingIfNeeded(const Support::SqlTypeMetadata& in_sqlMetadata);

        // The common tail of every type-associated set.
        void OnTypeAssociatedFieldSet(bool in_changed);

        Support::SqlCData& GetSqlCData() const { return *m_data; }

        vireo_int16 GetConciseType() const;

        SQLLEN* GetIndicatorPtr() const { return m_indicatorPtr; }

        SQLLEN* GetOctetLengthPtr() const { return m_octetLengthPtr; }

        // SQL_DESC_OCTET_LENGTH as the application set it. The C metadata
        // holds it only from 0 to 2147483647; binding a buffer of a C type
        // without a fixed capacity with any other value throws HY090
        // "InvalidStrOrBuffLen".
        SQLLEN GetOctetLength() const;

        SQLUSMALLINT GetRecordNumber() const { return m_recNumber; }

        // Places the record on a row (from 1) of a bound array: row-wise
        // with in_bindType bytes per row, or column-wise (0) with one SQLLEN
        // length/indicator and one buffer of the C type's capacity per row.
        // The data offset goes into the buffer description. An offset beyond
        // SQLLEN is refused.
        void PositionOnRow(SQLULEN in_row, SQLINTEGER in_bindType, SQLLEN in_bindOffset);

        // PositionOnRow for another row of the rowset that the last
        // PositionOnRow placed the record in: its strides and bind offset
        // hold for the whole rowset, so a fetch works them out once per
        // column, not per row.
        void PositionOnRowOfRowset(SQLULEN in_row)
        {
            m_lengthOrIndicatorOffset = RowOffset(in_row, m_lengthOrIndicatorStride, m_bindOffsetInEffect);
            m_data->SetOffset(RowOffset(in_row, m_dataStride, m_bindOffsetInEffect));
        }

        // The bound data pointer moved to a row (from 1) as PositionOnRow
        // moves it, without positioning the record: what SQLParamData gives
        // for a row of a parameter array.
        SQLPOINTER GetDataPtrOnRow(SQLULEN in_row, SQLINTEGER in_bindType, SQLLEN in_bindOffset) const;

        SQLLEN GetBindOffsetInEffect() const { return m_bindOffsetInEffect; }

        SQLLEN GetLengthOrIndicatorOffset() const { return m_lengthOrIndicatorOffset; }

        SQLLEN GetLengthOrIndicatorStride() const { return m_lengthOrIndicatorStride; }

        SQLLEN GetDataStride() const { return m_dataStride; }

    private:
        // (in_row - 1) * in_stride + in_offset, refused when it leaves SQLLEN.
        static SQLLEN RowOffset(SQLULEN in_row, SQLLEN in_stride, SQLLEN in_offset)
        {
            SQLLEN rowIndex = 0;
            SQLLEN product = 0;
            SQLLEN offset = 0;
            const bool overflows = __builtin_add_overflow(in_row - 1, 0, &rowIndex) ||
                                   __builtin_mul_overflow(rowIndex, in_stride, &product) ||
                                   __builtin_add_overflow(product, in_offset, &offset);
            VIREO_ASSERT_MSG(!overflows, "The offset of row %llu does not fit.",
                             static_cast<unsigned long long>(in_row));
            return offset;
        }

        // Bytes from one row's data to the next's.
        SQLLEN GetDataStrideFor(SQLINTEGER in_bindType) const;

        void SetTypeAssociatedField(SQLSMALLINT in_field, SQLPOINTER in_value);

        void SetOctetLength(SQLLEN in_octetLength);

        // Before a buffer is bound.
        void CheckBufferLength() const;

        Support::AutoPtr<Support::SqlCData> m_data;
        SQLLEN* m_indicatorPtr;
        SQLLEN* m_octetLengthPtr;
        SQLLEN m_bindOffsetInEffect;
        SQLLEN m_lengthOrIndicatorOffset;
        SQLLEN m_lengthOrIndicatorStride;
        SQLLEN m_dataStride;
        // The octet length when the C metadata cannot hold it.
        SQLLEN m_wideOctetLength;
        bool m_hasWideOctetLength;
        AppDescriptor* m_owner;
        SQLUSMALLINT m_recNumber;
    };
}
}

#endif

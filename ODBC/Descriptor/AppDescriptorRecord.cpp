/*
 * Holds one application buffer binding: the C type with its metadata, the data buffer, and the
 * length and indicator pointers. Metadata and buffer live in a SqlCData object taken from the
 * connection's pool. Setting a type field detaches the buffer and, on a real change, notifies the
 * owning descriptor; setting the data pointer checks the fields and binds the buffer, so it
 * belongs after them. For arrays, PositionOnRow turns a row number, bind type and bind offset into
 * the offsets of that row.
 */
#include "ODBC/AppDescriptorRecord.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Attributes.h"
#include "ODBC/DescFieldType.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The largest EncodingType number (CESU-8).
        const SQLINTEGER MAX_ENCODING = 140;

        // A buffer length as the C metadata keeps it: 32 bits, a longer one
        // (which only a 64-bit SQLLEN can state) as the longest.
        vireo_uint32 SaturateOctetLength(SQLLEN in_length)
        {
            // Widened to 64 bits so the comparison also holds where SQLLEN has 32. A length of
            // 5,000,000,000 comes back as 4,294,967,295. A negative one would wrap to a large
            // number in the cast, so SetOctetLength replaces it with 0 beforehand.
            const vireo_int64 length = in_length;
            return (length > static_cast<vireo_int64>(std::numeric_limits<vireo_uint32>::max()))
                       ? std::numeric_limits<vireo_uint32>::max()
                       : static_cast<vireo_uint32>(in_length);
        }

        // Asks for the same SQL_C_DEFAULT that the constructor gives the base class, so a new
        // record starts with one type in both places.
        AutoPtr<SqlCData> TakeDefaultBuffer(RUR::IConnection* in_connection)
        {
            return in_connection->GetSqlCDataPool()->Get(SQL_C_DEFAULT);
        }
    }

    // The owner is null for the descriptor's default record, which may only be read. Otherwise it
    // is a plain back pointer, called when a type field changes, so it has to stay valid as long
    // as the record is written to.
    AppDescriptorRecord::AppDescriptorRecord(RUR::IConnection* in_connection, AppDescriptor* in_owner,
                                             SQLUSMALLINT in_recNumber) :
        DescriptorRecord(in_connection, SQL_C_DEFAULT, 0),
        m_data(TakeDefaultBuffer(in_connection)),
        m_indicatorPtr(nullptr),
        m_octetLengthPtr(nullptr),
        m_bindOffsetInEffect(0),
        m_lengthOrIndicatorOffset(0),
        m_lengthOrIndicatorStride(0),
        m_dataStride(0),
        m_wideOctetLength(0),
        m_hasWideOctetLength(false),
        m_owner(in_owner),
        m_recNumber(in_recNumber)
    {
    }

    // The connection must still be alive at this point, since its pool is asked to take the buffer
    // back.
    AppDescriptorRecord::~AppDescriptorRecord()
    {
        // A buffer the pool does not take back stays in m_data and dies with it.
        GetConnection()->GetSqlCDataPool()->Release(m_data);
    }

    bool AppDescriptorRecord::IsLegalGeneralType(vireo_int16 in_type) const
    {
        return GetConnection()->GetTypeConversionInfo()->IsSupportedCType(in_type);
    }

    // The concise type is read from the metadata and not from a copy, so whatever sets the type on
    // m_data is seen here at once.
    vireo_int16 AppDescriptorRecord::GetConciseType() const
    {
        return m_data->GetMetadata()->GetCType();
    }

    bool AppDescriptorRecord::SetConciseType(vireo_int16 in_conciseType)
    {
        // Checked before anything is touched, so a refused type leaves the record and its bound
        // buffer as they were.
        if (!IsLegalConciseType(in_conciseType))
        {
            VIREO_THROW(InvalidCTypeException(vireo_wstring(L"IllegalDescConciseType")));
        }
        // Has to be worked out before SetSqlCType, after which GetConciseType already returns the
        // new type.
        const bool changed = (in_conciseType != GetConciseType());
        m_data->SetSqlCType(in_conciseType);
        // The type's own octet length replaces any other.
        m_hasWideOctetLength = false;
        // The base class keeps the verbose type and the interval code, which GetField reports
        // separately, so they have to follow the concise type.
        SetTypeAndIntervalCode(in_conciseType);
        return changed;
    }

    bool AppDescriptorRecord::IsSupportedField(SQLSMALLINT in_field)
    {
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            case SQL_DESC_NUM_PREC_RADIX:
            case SQL_DESC_TYPE:
            case SQL_DESC_LENGTH:
            case SQL_DESC_OCTET_LENGTH_PTR:
            case SQL_DESC_PRECISION:
            case SQL_DESC_SCALE:
            case SQL_DESC_DATETIME_INTERVAL_CODE:
            case SQL_DESC_INDICATOR_PTR:
            case SQL_DESC_DATA_PTR:
            case SQL_DESC_OCTET_LENGTH:
                return true;
            default:
                return false;
        }
    }

    bool AppDescriptorRecord::IsSupportedSDKField(SQLSMALLINT in_field)
    {
        return SQL_DESC_ENCODING == in_field;
    }

    void AppDescriptorRecord::SetField(IWarningListener* /* in_listener */, SQLSMALLINT in_field,
                                       SQLPOINTER in_value, SQLINTEGER /* in_length */)
    {
        // The default record stands in for every gap of its descriptor, so a write would show up
        // in all of them. It also has no owner for OnTypeAssociatedFieldSet to notify.
        VIREO_ASSERT_MSG(nullptr != m_owner, "SetField called on default record.");
        switch (in_field)
        {
            case SQL_DESC_OCTET_LENGTH_PTR:
                m_octetLengthPtr = static_cast<SQLLEN*>(in_value);
                return;
            case SQL_DESC_INDICATOR_PTR:
                m_indicatorPtr = static_cast<SQLLEN*>(in_value);
                return;
            case SQL_DESC_DATA_PTR:
                // Both checks come before SetBuffer, so a failure leaves the buffer as it was. The
                // consistency check runs for a null pointer too.
                CheckConsistency(GetConciseType(), *m_data->GetMetadata());
                // A null pointer unbinds the record, so an octet length that could not be bound
                // does not matter then.
                if (nullptr != in_value)
                {
                    CheckBufferLength();
                }
                m_data->SetBuffer(in_value);
                return;
            default:
                SetTypeAssociatedField(in_field, in_value);
                return;
        }
    }

    // A case compares the new value with the current one before storing it, because afterwards
    // they would be equal. The cases that validate throw before storing, so a refused radix or
    // encoding neither detaches the buffer nor raises a change count.
    void AppDescriptorRecord::SetTypeAssociatedField(SQLSMALLINT in_field, SQLPOINTER in_value)
    {
        SqlCTypeMetadata& metadata = *m_data->GetMetadata();
        bool changed = false;
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
                changed = SetConciseType(ReadFieldValue<SQLSMALLINT>(in_value));
                break;
            case SQL_DESC_TYPE:
            {
                const SQLSMALLINT type = ReadFieldValue<SQLSMALLINT>(in_value);
                const vireo_int16 before = GetConciseType();
                SetType(type);
                // The comparison is with the concise type. A verbose type such as SQL_DATETIME (9)
                // therefore counts as a change even on a record whose concise type, say 93,
                // belongs to that family.
                changed = (type != before);
                break;
            }
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            {
                const SQLINTEGER precision = ReadFieldValue<SQLINTEGER>(in_value);
                changed = (precision != metadata.GetIntervalPrecision());
                metadata.SetIntervalPrecision(precision);
                break;
            }
            case SQL_DESC_NUM_PREC_RADIX:
            {
                const SQLINTEGER radix = ReadFieldValue<SQLINTEGER>(in_value);
                // Only 0, 2 and 10 pass. AppDescriptor::SetDescField refuses this field outright,
                // so the test serves writes that come in by another path.
                if ((0 != radix) && (2 != radix) && (10 != radix))
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                               vireo_wstring(L"InvalidNumPrecRadix")));
                }
                changed = (radix != metadata.GetNumPrecRadix());
                metadata.SetNumPrecRadix(radix);
                break;
            }
            case SQL_DESC_LENGTH:
            {
                const vireo_uint64 length = ReadFieldValue<SQLULEN>(in_value);
                changed = (length != metadata.GetLength());
                metadata.SetLength(length);
                break;
            }
            case SQL_DESC_PRECISION:
            {
                const SQLSMALLINT precision = ReadFieldValue<SQLSMALLINT>(in_value);
                changed = (precision != metadata.GetPrecision());
                metadata.SetPrecision(precision);
                break;
            }
            case SQL_DESC_SCALE:
            {
                const SQLSMALLINT scale = ReadFieldValue<SQLSMALLINT>(in_value);
                changed = (scale != metadata.GetScale());
                metadata.SetScale(scale);
                break;
            }
            case SQL_DESC_DATETIME_INTERVAL_CODE:
            {
                const SQLSMALLINT code = ReadFieldValue<SQLSMALLINT>(in_value);
                changed = (code != GetIntervalCode());
                SetIntervalCode(code);
                break;
            }
            case SQL_DESC_OCTET_LENGTH:
            {
                const SQLLEN octetLength = ReadFieldValue<SQLLEN>(in_value);
                // GetOctetLength gives the full value where one is kept, so going from
                // 5,000,000,000 to 6,000,000,000 counts as a change although the metadata holds
                // the same saturated number for both.
                changed = (octetLength != GetOctetLength());
                SetOctetLength(octetLength);
                break;
            }
            case SQL_DESC_ENCODING:
            {
                const SQLINTEGER encoding = ReadFieldValue<SQLINTEGER>(in_value);
                // The range is checked while the value is still an integer, before the cast to the
                // enumeration: 140 is accepted, while 141 and -1 are refused.
                if ((encoding < 0) || (MAX_ENCODING < encoding))
                {
                    VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                               vireo_wstring(L"InvalidEncodingType")));
                }
                changed = (encoding != static_cast<SQLINTEGER>(metadata.GetEncoding()));
                metadata.SetEncoding(static_cast<EncodingType>(encoding));
                break;
            }
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
        // Reached by each case that did not throw, also when the value stayed the same, since the
        // buffer is detached either way.
        OnTypeAssociatedFieldSet(changed);
    }

    // The metadata may hold a saturated or zeroed length, so the value the application set is
    // returned from the member where the two can differ.
    SQLLEN AppDescriptorRecord::GetOctetLength() const
    {
        return m_hasWideOctetLength ? m_wideOctetLength
                                    : static_cast<SQLLEN>(m_data->GetMetadata()->GetOctetLength());
    }

    void AppDescriptorRecord::SetOctetLength(SQLLEN in_octetLength)
    {
        // The conversions take a buffer's length in 32 bits, read signed in
        // places: a value beyond that is kept here whole, the C metadata holds
        // it saturated (0 for a negative one), and a buffer without a fixed
        // capacity is not bound with it.
        const vireo_int64 length = in_octetLength;
        // With a 64-bit SQLLEN, 3,000,000,000 is above 2,147,483,647 and counts as wide, though
        // the metadata can still hold it exactly. 5,000,000,000 is wide and stored as
        // 4,294,967,295; -1 is wide and stored as 0. A length of 100 is stored as it is and clears
        // the flag.
        m_hasWideOctetLength = (0 > length) || (std::numeric_limits<vireo_int32>::max() < length);
        m_wideOctetLength = in_octetLength;
        m_data->GetMetadata()->SetOctetLength((0 > length) ? 0 : SaturateOctetLength(in_octetLength));
    }

    void AppDescriptorRecord::CheckBufferLength() const
    {
        // The length is refused on binding and not when it is set, because the type may still
        // change in between. A type of fixed capacity does not depend on the stated length and
        // passes.
        if (m_hasWideOctetLength && !m_data->GetMetadata()->HasFixedCapacity())
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                       vireo_wstring(L"InvalidStrOrBuffLen")));
        }
    }

    void AppDescriptorRecord::OnTypeAssociatedFieldSet(bool in_changed)
    {
        // Runs even if the value is unchanged, so a caller that sets a type field has to set
        // SQL_DESC_DATA_PTR again afterwards. The length and indicator pointers stay.
        m_data->DetachBuffer();
        // Setting an equal value does not raise the owner's counters, so a repeated bind with the
        // same type and length does not look like a new one.
        if (in_changed)
        {
            OnConsistencyPotentiallyViolated();
            m_owner->OnRecordChanged(m_recNumber);
        }
    }

    void AppDescriptorRecord::GetField(IWarningListener* /* in_listener */, SQLSMALLINT in_field,
                                       SQLPOINTER out_value, SQLINTEGER /* in_bufferLength */,
                                       SQLINTEGER* out_length, bool /* in_lengthsInChars */) const
    {
        const SqlCTypeMetadata& metadata = *m_data->GetMetadata();
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
                WriteFieldValue<SQLSMALLINT>(metadata.GetCType(), out_value, out_length);
                return;
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                WriteFieldValue<SQLINTEGER>(metadata.GetIntervalPrecision(), out_value, out_length);
                return;
            case SQL_DESC_NUM_PREC_RADIX:
                WriteFieldValue<SQLINTEGER>(metadata.GetNumPrecRadix(), out_value, out_length);
                return;
            case SQL_DESC_TYPE:
                WriteFieldValue<SQLSMALLINT>(GetType(), out_value, out_length);
                return;
            case SQL_DESC_LENGTH:
            {
                const vireo_uint64 length = metadata.GetLength();
                // The metadata keeps 64 bits, while SQLULEN may have 32. A length that does not
                // fit is reported as 0, not cut to its low bits.
                const bool fits = (length <= std::numeric_limits<SQLULEN>::max());
                WriteFieldValue<SQLULEN>(fits ? static_cast<SQLULEN>(length) : 0, out_value, out_length);
                return;
            }
            case SQL_DESC_OCTET_LENGTH_PTR:
                WriteFieldValue<SQLPOINTER>(m_octetLengthPtr, out_value, out_length);
                return;
            case SQL_DESC_PRECISION:
                WriteFieldValue<SQLSMALLINT>(metadata.GetPrecision(), out_value, out_length);
                return;
            case SQL_DESC_SCALE:
                WriteFieldValue<SQLSMALLINT>(metadata.GetScale(), out_value, out_length);
                return;
            case SQL_DESC_DATETIME_INTERVAL_CODE:
                WriteFieldValue<SQLSMALLINT>(GetIntervalCode(), out_value, out_length);
                return;
            case SQL_DESC_INDICATOR_PTR:
                WriteFieldValue<SQLPOINTER>(m_indicatorPtr, out_value, out_length);
                return;
            case SQL_DESC_DATA_PTR:
                WriteFieldValue<SQLPOINTER>(m_data->GetBuffer(), out_value, out_length);
                return;
            case SQL_DESC_OCTET_LENGTH:
                WriteFieldValue<SQLLEN>(GetOctetLength(), out_value, out_length);
                return;
            case SQL_DESC_ENCODING:
                WriteFieldValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetEncoding()), out_value,
                                            out_length);
                return;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
    }

    void AppDescriptorRecord::SetCustomField(IWarningListener* /* in_listener */, SQLSMALLINT in_field,
                                             SQLPOINTER in_value, SQLINTEGER in_length)
    {
        VIREO_ASSERT_MSG(nullptr != m_owner, "SetField called on default record.");
        SqlCTypeMetadata& metadata = *m_data->GetMetadata();
        // The field's own type tells how the bytes at in_value are to be read, so it is looked up
        // before the value is built.
        AutoPtr<AttributeData> value(Attributes::MakeNewAttrData(
            in_value, GetCTypeUtilities().GetCustomMetadataFieldType(in_field), in_length));
        const AttributeData* current = metadata.GetField(in_field);
        // Compared by content and before SetField stores the new value, since current may not
        // point at the old one afterwards. A field without a value so far counts as changed.
        const bool changed = (nullptr == current) || (*current != *value);
        metadata.SetField(in_field, value);
        OnTypeAssociatedFieldSet(changed);
    }

    void AppDescriptorRecord::GetCustomField(IWarningListener* in_listener, SQLSMALLINT in_field,
                                             SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                             SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        // Custom fields are read with lengths in bytes. AppDescriptor::GetField hands its flag
        // through, so its caller must not ask for characters here.
        VIREO_ASSERT_MSG(!in_lengthsInChars, "!in_lengthsInChars");
        Attributes::ExtractAttrData(in_listener, m_data->GetMetadata()->GetField(in_field), in_bufferLength,
                                    out_value, out_length);
    }

    // Gives the distance in bytes from one row's data to the next. In row-wise binding the bind
    // type is itself the size of the row structure, so 48 gives 48 for every column. In
    // column-wise binding it is the element size: a fixed type of capacity 4 gives 4, and a
    // character buffer of 20 bytes gives 20.
    SQLLEN AppDescriptorRecord::GetDataStrideFor(SQLINTEGER in_bindType) const
    {
        if (SQL_BIND_BY_COLUMN != in_bindType)
        {
            return in_bindType;
        }
        const SqlCTypeMetadata& metadata = *m_data->GetMetadata();
        return metadata.HasFixedCapacity() ? static_cast<SQLLEN>(metadata.GetFixedCapacity())
                                           : static_cast<SQLLEN>(metadata.GetOctetLength());
    }

    // Rows count from 1. By ODBC's addressing rule, row 3 with column-wise binding, 20-byte
    // elements and no bind offset has its data at 2 * 20 = 40 and, with an 8-byte SQLLEN, its
    // length at 2 * 8 = 16.
    void AppDescriptorRecord::PositionOnRow(SQLULEN in_row, SQLINTEGER in_bindType, SQLLEN in_bindOffset)
    {
        VIREO_ASSERT(in_row > 0);
        // Length and indicator arrays hold SQLLEN elements whatever the C type, so in column-wise
        // binding their stride differs from that of the data.
        const SQLLEN lengthStride =
            (SQL_BIND_BY_COLUMN == in_bindType) ? static_cast<SQLLEN>(sizeof(SQLLEN)) : in_bindType;
        const SQLLEN dataStride = GetDataStrideFor(in_bindType);
        // The bind offset applies to the data and to the length and indicator alike. Both results
        // are worked out before any member is written, so a failure in between would leave the old
        // position whole.
        const SQLLEN lengthOffset = RowOffset(in_row, lengthStride, in_bindOffset);
        const SQLLEN dataOffset = RowOffset(in_row, dataStride, in_bindOffset);
        m_bindOffsetInEffect = in_bindOffset;
        m_lengthOrIndicatorStride = lengthStride;
        m_dataStride = dataStride;
        m_lengthOrIndicatorOffset = lengthOffset;
        m_data->SetOffset(dataOffset);
    }

    // Computes the address without moving the record: unlike PositionOnRow, it leaves the stored
    // offsets alone. The stride comes from the same helper, so both agree on where a row lies.
    SQLPOINTER AppDescriptorRecord::GetDataPtrOnRow(SQLULEN in_row, SQLINTEGER in_bindType,
                                                    SQLLEN in_bindOffset) const
    {
        VIREO_ASSERT(in_row > 0);
        const SQLLEN offset = RowOffset(in_row, GetDataStrideFor(in_bindType), in_bindOffset);
        // In integers: a data-at-execution value may be any token, null
        // included, that the application never meant as an address.
        return reinterpret_cast<SQLPOINTER>(reinterpret_cast<std::uintptr_t>(m_data->GetBuffer()) +
                                            static_cast<std::uintptr_t>(offset));
    }

    // Picks the character encoding for a buffer bound as SQL_C_DEFAULT, whose real C type follows
    // from the SQL type. The metadata is written directly, because going through SetField with
    // SQL_DESC_ENCODING would detach the bound buffer and could raise the change counters.
    void AppDescriptorRecord::OverrideEncodingIfNeeded(const SqlTypeMetadata& in_sqlMetadata)
    {
        // An explicit C type keeps the encoding its metadata already has.
        if (SQL_C_DEFAULT != GetConciseType())
        {
            return;
        }
        const ZUZType defaultType =
            GetConnection()->GetTypeConversionInfo()->GetCDefaultType(in_sqlMetadata.GetZUZType());
        // Wide characters follow the driver manager, since they have to match its SQLWCHAR, while
        // narrow ones follow the connection's setting. Other default types are not text, and their
        // encoding is left alone.
        if (ZUZ_C_WCHAR == defaultType)
        {
            m_data->GetMetadata()->SetEncoding(vireo_wstring::GetDriverManagerEncoding());
        }
        else if (ZUZ_C_CHAR == defaultType)
        {
            m_data->GetMetadata()->SetEncoding(static_cast<EncodingType>(
                GetConnection()->GetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING)->GetInt16Value()));
        }
    }
}
}

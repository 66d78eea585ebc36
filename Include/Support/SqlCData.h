#ifndef VIREO_SUPPORT_SQLCDATA_H
#define VIREO_SUPPORT_SQLCDATA_H

#include "Support/SqlCTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlCTypeMetadataFactory;
    class SqlData;

    // One application buffer (bound or passed by an ODBC application) with
    // its C type description. Lengths and offset are pointer-wide, as ODBC's
    // SQLLEN. Used by one thread at a time.
    class SqlCData
    {
    public:
        // Creates and owns the metadata of the C type; an unknown type throws
        // "InvalidArgumentParam".
        SqlCData(SqlCTypeMetadataFactory& in_factory, vireo_int16 in_cType);

        // Uses the caller's metadata without owning it.
        SqlCData(SqlCTypeMetadataFactory& in_factory, SqlCTypeMetadata* in_metadata);

        ~SqlCData();

        // Clears the fields, then re-applies the defaults of in_cType: in the
        // same metadata object when the C type is unchanged (so precision and
        // scale set afterwards must be set again), in a new owned one
        // otherwise. A failure keeps the old metadata.
        void SetSqlCType(vireo_int16 in_cType);

        // No data, offset and converted length 0, not NULL, buffer valid;
        // the length stays.
        void ClearFields();

        // Forgets the data pointer only.
        void DetachBuffer()
        {
            m_data = nullptr;
        }

        // Fills this buffer from a SQL value through the installed converter
        // factory: warnings go to the listener, errors are thrown.
        void Convert(SqlData& io_source, IWarningListener* in_listener);

        SqlCTypeMetadata* GetMetadata() const { return m_metadata; }

        void* GetBuffer() const { return m_data; }
        void SetBuffer(void* in_data) { m_data = in_data; }

        void* GetBufferAtOffset() const
        {
            return static_cast<unsigned char*>(m_data) + m_offset;
        }

        vireo_signed_native GetLength() const { return m_length; }
        void SetLength(vireo_signed_native in_length) { m_length = in_length; }

        vireo_signed_native GetOffset() const { return m_offset; }
        void SetOffset(vireo_signed_native in_offset) { m_offset = in_offset; }

        vireo_unsigned_native GetConvertedLength() const { return m_convertedLength; }
        void SetConvertedLength(vireo_unsigned_native in_length) { m_convertedLength = in_length; }

        bool IsNull() const { return m_isNull; }
        void SetNull(bool in_isNull) { m_isNull = in_isNull; }

        // False when the application supplied no data buffer.
        bool IsBufferValid() const { return m_isBufferValid; }
        void SetBufferValid(bool in_isValid) { m_isBufferValid = in_isValid; }

        SqlCTypeMetadataFactory& GetFactory() const { return m_factory; }

    private:
        SqlCData(const SqlCData&) = delete;
        SqlCData& operator=(const SqlCData&) = delete;

        SqlCTypeMetadataFactory& m_factory;
        SqlCTypeMetadata* m_metadata;
        void* m_data;
        vireo_signed_native m_length;
        vireo_signed_native m_offset;
        vireo_unsigned_native m_convertedLength;
        bool m_isNull;
        bool m_isBufferValid;
        bool m_ownsMetadata;
    };
}
}

#endif

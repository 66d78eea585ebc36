#ifndef VIREO_SUPPORT_SQLDATA_H
#define VIREO_SUPPORT_SQLDATA_H

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
    class SqlCData;

    // One SQL-side value: its type description (not owned; it must outlive
    // the holder), its storage, its length in bytes and its NULL flag.
    class SqlData
    {
    public:
        virtual ~SqlData();

        // The first byte of the value.
        virtual void* GetBuffer() = 0;

        // Fixed-size holders ignore it.
        virtual void SetLength(vireo_uint32 in_length);

        // Only holders that point into a caller's buffer accept one.
        virtual void AttachBuffer(unsigned char* in_buffer, vireo_uint32 in_length);

        const SqlTypeMetadata* GetMetadata() const
        {
            return m_metadata;
        }

        vireo_uint32 GetLength() const
        {
            return m_length;
        }

        bool IsNull() const
        {
            return m_isNull;
        }

        void SetNull(bool in_isNull)
        {
            m_isNull = in_isNull;
        }

        // What the last conversion into this holder produced or needed.
        vireo_uint32 GetConvertedLength() const
        {
            return m_convertedLength;
        }

        void SetConvertedLength(vireo_uint32 in_length)
        {
            m_convertedLength = in_length;
        }

        // Fills this value from an application buffer through the installed
        // converter factory: warnings go to the listener (not null), errors
        // are thrown.
        void Convert(SqlCData& io_source, IWarningListener* in_listener);

    protected:
        SqlData(const SqlTypeMetadata* in_metadata, vireo_uint32 in_length);

        vireo_uint32 m_length;

    private:
        SqlData(const SqlData&) = delete;
        SqlData& operator=(const SqlData&) = delete;

        const SqlTypeMetadata* m_metadata;
        vireo_uint32 m_convertedLength;
        bool m_isNull;
    };
}
}

#endif

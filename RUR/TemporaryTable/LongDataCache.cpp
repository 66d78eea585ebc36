/*
 * Keeps long values out of the rows by appending them to a cache file and handing back a small
 * fixed-size reference. WriteData pulls a value from its source in chunks, appends them and
 * returns the reference; RetrieveData decodes such a reference and reads all or part of the value.
 * One reference object and one read buffer are reused between calls, so their contents last only
 * until the next call that fills them.
 */
#include "RUR/TemporaryTable/LongDataCache.h"

#include <sqlext.h>

#include <cstdlib>
#include <cstring>

#include "RUR/IConnection.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/TemporaryTable/FileFactory.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/IFile.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Two little-endian 32-bit numbers: the value's length in bytes 0 to 3 and its start in
        // the file in bytes 4 to 7.
        const vireo_uint32 REFERENCE_LENGTH = 8;
        const vireo_int32 DEFAULT_RETRIEVE_SIZE = 1048576;
        // The largest byte a 32-bit reference can reach.
        const vireo_uint64 CACHE_LIMIT = 0xFFFFFFFFull;

        // A missing driver, a missing property and a size below 1 all give the default, so the
        // chunk size is positive.
        vireo_int32 RetrieveSizeOfDriver()
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            const Support::AttributeData* size =
                driver ? driver->GetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE) : nullptr;
            const vireo_int32 value = size ? size->GetInt32Value() : 0;
            return (value < 1) ? DEFAULT_RETRIEVE_SIZE : value;
        }

        // Built byte by byte, so the result depends neither on the machine's byte order nor on
        // alignment: 01 02 00 00 gives 1 + 2 * 256 = 513.
        vireo_uint32 LoadLe32(const unsigned char* in_at)
        {
            return static_cast<vireo_uint32>(in_at[0]) | (static_cast<vireo_uint32>(in_at[1]) << 8) |
                   (static_cast<vireo_uint32>(in_at[2]) << 16) | (static_cast<vireo_uint32>(in_at[3]) << 24);
        }

        void StoreLe32(unsigned char* out_at, vireo_uint32 in_value)
        {
            for (int i = 0; i < 4; ++i)
            {
                out_at[i] = static_cast<unsigned char>(in_value >> (8 * i));
            }
        }
    }

    LongDataCache::LongDataCache(IConnection& in_connection) :
        m_retrieveSize(RetrieveSizeOfDriver()),
        m_readBufferSize(0),
        m_readBuffer(nullptr),
        m_writePosition(0)
    {
        m_referenceType.Reset(in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
            SQL_BINARY, false, Support::ZUZ_BUFFER_OWNED));
        // The sizes are set before the value is created from this type, and WriteData later stores
        // 8 bytes into that value's buffer.
        m_referenceType->SetColumnSize(REFERENCE_LENGTH);
        m_referenceType->SetOctetLength(REFERENCE_LENGTH);
        m_referenceValue = in_connection.GetSqlDataFactory()->CreateNewSqlData(*m_referenceType);
        m_referenceValue->SetNull(false);
        m_referenceValue->SetLength(VIREO_NUMBER_CAST(vireo_uint32, m_referenceType->GetOctetLength()));
        m_cacheFile = FileFactory::Create(nullptr);
        m_cacheFile->SetErrorMode(Support::IFile::ERRORMODE_EXCEPTIONS);
    }

    LongDataCache::~LongDataCache()
    {
        free(m_readBuffer);
    }

    // The sum is taken in 64 bits so that it cannot wrap. From start 4294967290 a chunk of 5 bytes
    // just reaches the limit and passes, while one of 6 throws.
    void LongDataCache::CheckCacheLimit(vireo_uint64 in_start, vireo_uint64 in_written, vireo_uint64 in_chunk)
    {
        if (in_start + in_written + in_chunk > CACHE_LIMIT)
        {
            VIREO_THROW(Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_ERROR,
                                                Support::vireo_wstring(L"SwapLimitErr")));
        }
    }

    // The returned object belongs to this cache and is overwritten by the next write, so the
    // caller has to store its contents before then.
    Support::SqlData* LongDataCache::WriteData(vireo_uint16 in_column, Support::SqlData* io_data)
    {
        const vireo_uint32 start = m_writePosition;
        m_cacheFile->Seek(start, Support::IFile::DIRECTION_FROM_START);
        vireo_uint64 written = 0;
        bool more = true;
        while (more)
        {
            // The bytes written so far serve as the offset of the next chunk in the source; the
            // result tells whether more will follow.
            more = RetrieveSourceDataToCache(in_column, io_data, VIREO_NUMBER_CAST(vireo_int32, written),
                                             m_retrieveSize);
            const vireo_uint32 length = io_data->GetLength();
            // References are 32-bit: a value that would pass 4 GiB is refused
            // before it is written, so that none can point at wrong bytes.
            CheckCacheLimit(start, written, length);
            // An empty value writes nothing but still gets a reference, with length 0.
            if (length)
            {
                m_cacheFile->Write(io_data->GetBuffer(), length);
            }
            written += length;
        }
        // Moved only once the whole value is in the file. If a chunk throws, the next value starts
        // at the same place and overwrites the partial one. The limit check guarantees that the
        // sum fits in 32 bits.
        m_writePosition = static_cast<vireo_uint32>(start + written);
        unsigned char* reference = static_cast<unsigned char*>(m_referenceValue->GetBuffer());
        StoreLe32(reference, static_cast<vireo_uint32>(written));
        StoreLe32(reference + 4, start);
        return m_referenceValue.Get();
    }

    // Returns true if bytes remain after the part delivered. A negative in_maxSize asks for
    // everything from the offset on.
    bool LongDataCache::RetrieveData(Support::SqlData* in_reference, Support::SqlData* io_data, vireo_int32 in_offset,
                                     vireo_int32 in_maxSize)
    {
        if (in_reference->IsNull())
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        const unsigned char* reference = static_cast<const unsigned char*>(in_reference->GetBuffer());
        const vireo_uint32 length = LoadLe32(reference);
        const vireo_uint32 start = LoadLe32(reference + 4);
        // The offset has to lie inside the value; the one exception is offset 0 of an empty value.
        // This also keeps the subtraction for count from wrapping.
        VIREO_ASSERT((in_offset >= 0) &&
                     ((static_cast<vireo_uint32>(in_offset) < length) || ((0 == in_offset) && (0 == length))));
        const vireo_uint32 offset = static_cast<vireo_uint32>(in_offset);
        m_cacheFile->Seek(static_cast<vireo_int64>(start) + offset, Support::IFile::DIRECTION_FROM_START);
        vireo_uint32 count = length - offset;
        bool more = false;
        if (in_maxSize >= 0)
        {
            // For a value of 10 bytes read from offset 4, a maximum of 3 gives 7 < 10, so 3 bytes
            // and more to come; a maximum of 6 gives 10 < 10, which is false, so the last 6 bytes.
            more = static_cast<vireo_uint64>(offset) + static_cast<vireo_uint32>(in_maxSize) < length;
            count = (static_cast<vireo_uint32>(in_maxSize) < count) ? static_cast<vireo_uint32>(in_maxSize) : count;
        }
        // Data with an attached buffer gets a pointer to this cache's read buffer instead of a
        // copy. The bytes stay valid only until the next such call or the end of the cache.
        if (Support::ZUZ_BUFFER_ATTACHED == io_data->GetMetadata()->GetBufferOwnership())
        {
            if (m_readBufferSize < count)
            {
                // Allocated before the old buffer is freed, so that a failure leaves the pointer
                // and its size consistent. The old contents need no copying, as the read below
                // replaces them.
                unsigned char* buffer = static_cast<unsigned char*>(malloc(count));
                if (!buffer)
                {
                    VIREO_THROW_BAD_ALLOC();
                }
                free(m_readBuffer);
                m_readBuffer = buffer;
                m_readBufferSize = count;
            }
            if (count)
            {
                m_cacheFile->ReadFully(m_readBuffer, count);
            }
            io_data->AttachBuffer(m_readBuffer, count);
        }
        else
        {
            io_data->SetLength(count);
            if (count)
            {
                m_cacheFile->ReadFully(io_data->GetBuffer(), count);
            }
        }
        // Puts the file back at the end of the written data. WriteData seeks there itself, so it
        // does not depend on this line after a read that threw.
        m_cacheFile->Seek(m_writePosition, Support::IFile::DIRECTION_FROM_START);
        return more;
    }
}
}

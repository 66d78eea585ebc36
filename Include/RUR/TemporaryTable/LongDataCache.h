#ifndef VIREO_RUR_TEMPORARYTABLE_LONGDATACACHE_H
#define VIREO_RUR_TEMPORARYTABLE_LONGDATACACHE_H

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IFile;
    class SqlData;
    class SqlTypeMetadata;
}
namespace RUR
{
    class IConnection;

    // Long-data values copied once into a cache file, chunk by chunk as the
    // source delivers them, and read back at any offset. A value is known by
    // its 8-byte reference: length and offset, unsigned 32-bit little-endian
    // each; the file holds less than 4 GiB.
    class LongDataCache
    {
    public:
        explicit LongDataCache(IConnection& in_connection);

        virtual ~LongDataCache();

        // Fills io_data with at most in_maxSize bytes of the current source
        // row's value from in_offset; true while more remains.
        virtual bool RetrieveSourceDataToCache(vireo_uint16 in_column, Support::SqlData* io_data,
                                               vireo_int32 in_offset, vireo_int32 in_maxSize) = 0;

        vireo_int32 GetRetrieveSize() const { return m_retrieveSize; }

        // Copies the current source row's value into the cache; the returned
        // reference belongs to the cache and changes with the next call.
        Support::SqlData* WriteData(vireo_uint16 in_column, Support::SqlData* io_data);

        // Part of a cached value; true when more remains.
        bool RetrieveData(Support::SqlData* in_reference, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize);

        // Refuses with "SwapLimitErr" a chunk that would take the value past
        // the 32-bit offsets of the references.
        static void CheckCacheLimit(vireo_uint64 in_start, vireo_uint64 in_written, vireo_uint64 in_chunk);

    protected:
        Support::AutoPtr<Support::SqlTypeMetadata> m_referenceType;
        Support::AutoPtr<Support::SqlData> m_referenceValue;

    private:
        LongDataCache(const LongDataCache&) = delete;
        LongDataCache& operator=(const LongDataCache&) = delete;

        vireo_int32 m_retrieveSize;
        Support::AutoPtr<Support::IFile> m_cacheFile;
        vireo_uint32 m_readBufferSize;
        unsigned char* m_readBuffer;
        vireo_uint32 m_writePosition;
    };
}
}

#endif

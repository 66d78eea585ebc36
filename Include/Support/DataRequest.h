#ifndef VIREO_SUPPORT_DATAREQUEST_H
#define VIREO_SUPPORT_DATAREQUEST_H

#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // One value that a producer is asked to deliver: the holder that receives
    // it, the byte offset to deliver from, the most bytes to deliver
    // (RETRIEVE_ALL_DATA, -1, for everything) and the producer's answer that
    // the value is the DEFAULT marker. Producers fill the request in place.
    //
    // A request either owns its holder (made for a type by the process-wide
    // SqlDataFactory) or uses the caller's; independently it refers to the
    // caller's metadata or owns a clone of it. A request that does not own
    // its holder has no metadata.
    class DataRequest
    {
    public:
        // Uses the caller's holder; owns nothing.
        explicit DataRequest(SqlData& in_sqlData);

        // Owns new metadata with the type's defaults and a holder for it,
        // both from the process-wide factories.
        DataRequest(vireo_int16 in_sqlType, bool in_isUnsigned);

        // Owns a new holder for in_metadata, and a clone of the metadata when
        // in_cloneMetadata is set (otherwise in_metadata must outlive it).
        DataRequest(const SqlTypeMetadata& in_metadata, bool in_cloneMetadata);

        // A copy of an owning request gets a new, empty holder of the same
        // type (not the source's value) and a clone of the metadata when the
        // source owns one; a copy of a non-owning request uses the same
        // holder. Offset, maximum size and flags are copied.
        DataRequest(const DataRequest& in_another);

        // Takes everything; the source keeps its offset, maximum size and
        // default flag but no holder, no metadata and no ownership.
        DataRequest(DataRequest&& in_another) noexcept;

        DataRequest& operator=(const DataRequest& in_another);

        // The source receives the old contents and frees them with itself.
        DataRequest& operator=(DataRequest&& in_another) noexcept;

        ~DataRequest();

        // Makes the holder for in_metadata (cloned first when this request
        // owns its metadata). Only for a request without metadata and holder.
        void Initialize(const SqlTypeMetadata& in_metadata);

        // Replace every field as the matching constructor would, freeing
        // what was owned: the offset and the maximum size become 0 and the
        // default flag false, so callers that want the whole value set the
        // maximum size again.
        void CreateSqlData(vireo_int16 in_sqlType, bool in_isUnsigned);
        void CreateSqlData(const SqlTypeMetadata& in_metadata, bool in_cloneMetadata);
        void SetSqlData(SqlData& in_sqlData);

        void Swap(DataRequest& io_other) noexcept;

        SqlData* GetSqlData() const
        {
            return m_sqlData;
        }

        vireo_int32 GetOffset() const
        {
            return m_offset;
        }

        void SetOffset(vireo_int32 in_offset)
        {
            m_offset = in_offset;
        }

        vireo_int32 GetMaxSize() const
        {
            return m_maxSize;
        }

        void SetMaxSize(vireo_int32 in_maxSize)
        {
            m_maxSize = in_maxSize;
        }

        bool IsDefault() const
        {
            return m_isDefault;
        }

        void SetIsDefault(bool in_isDefault)
        {
            m_isDefault = in_isDefault;
        }

    protected:
        // Protected: a derived request may set up its fields directly, also
        // in combinations the public operations never produce.
        const SqlTypeMetadata* m_metadata;
        SqlData* m_sqlData;
        vireo_int32 m_offset;
        vireo_int32 m_maxSize;
        bool m_ownsData;
        bool m_ownsMetadata;
        bool m_isDefault;
    };

    inline void swap(DataRequest& io_left, DataRequest& io_right) noexcept
    {
        io_left.Swap(io_right);
    }
}
}

#endif

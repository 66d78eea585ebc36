#ifndef VIREO_SQLENGINE_RUREXTINDEXKEY_H
#define VIREO_SQLENGINE_RUREXTINDEXKEY_H

#include "Support/AutoArrayPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A whole key that owns its bytes: one byte array per segment, in key
    // column order; a null array is SQL NULL. Never without segments.
    class RURExtIndexKey
    {
    public:
        typedef Support::AutoArrayPtr<unsigned char> SegmentBytes;

        // Takes the arrays over (in_segmentValues comes back empty). A null
        // or empty array fails the assertion "!m_segmentValues.IsNull()" or
        // "m_segmentValues.GetLength()", and the arrays taken are released.
        explicit RURExtIndexKey(Support::AutoArrayPtr<SegmentBytes>& in_segmentValues);

        ~RURExtIndexKey();

        // in_segment not below the count fails the assertion
        // "in_segment < m_segmentValues.GetLength()".
        const SegmentBytes& GetSegment(vireo_uint16 in_segment) const;

        vireo_uint16 GetSegmentCount() const;

    private:
        RURExtIndexKey(const RURExtIndexKey&) = delete;
        RURExtIndexKey& operator=(const RURExtIndexKey&) = delete;

        Support::AutoArrayPtr<SegmentBytes> m_segmentValues;
    };
}
}

#endif

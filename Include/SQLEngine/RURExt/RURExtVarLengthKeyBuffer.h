#ifndef VIREO_SQLENGINE_RUREXTVARLENGTHKEYBUFFER_H
#define VIREO_SQLENGINE_RUREXTVARLENGTHKEYBUFFER_H

#include "SQLEngine/RURExt/RURExtKeyBuffer.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A key buffer that copies the bytes of any length into storage of its
    // own. The storage only grows, so a seek repeated with values of similar
    // size allocates once.
    class RURExtVarLengthKeyBuffer : public RURExtKeyBuffer
    {
    public:
        // No value, no storage.
        RURExtVarLengthKeyBuffer();

        // A copy of in_length bytes; with null data the buffer holds no
        // value.
        RURExtVarLengthKeyBuffer(const void* in_data, vireo_uint32 in_length);

        ~RURExtVarLengthKeyBuffer() override;

        // An owning copy of exactly the current value; no value clones to no
        // value.
        Support::AutoPtr<RURExtKeyBuffer> Clone() const override;

        // NULL keeps the storage; a value that fits is copied into it, a
        // larger one gets storage of exactly its size.
        void SetValue(const RURExtKeySegment& in_segment) override;

        // The size of the storage.
        vireo_uint32 GetCapacity() const
        {
            return m_storage.GetLength();
        }

    private:
        Support::AutoArrayPtr<unsigned char> m_storage;
    };
}
}

#endif

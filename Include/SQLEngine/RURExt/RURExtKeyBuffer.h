#ifndef VIREO_SQLENGINE_RUREXTKEYBUFFER_H
#define VIREO_SQLENGINE_RUREXTKEYBUFFER_H

#include "SQLEngine/RURExt/RURExtKeySegment.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // Holds, or refers to, the bytes of one key segment so that a condition
    // can keep the value alive while a data source reads it. A new buffer
    // holds no value (data null, length 0). Owned by one AutoPtr or
    // AutoVector.
    class RURExtKeyBuffer
    {
    public:
        virtual ~RURExtKeyBuffer();

        // A new owning buffer with the same value.
        virtual Support::AutoPtr<RURExtKeyBuffer> Clone() const = 0;

        // Makes the segment the current value.
        virtual void SetValue(const RURExtKeySegment& in_segment) = 0;

        // Whether the buffer keeps its own copy of the bytes.
        bool IsOwning() const
        {
            return m_isOwning;
        }

        // The current value; length 0 when the data is null.
        RURExtKeySegment GetValue() const
        {
            return RURExtKeySegment(m_data, m_length);
        }

        // The buffer for values of the type: variable-length bytes for
        // character, binary and custom types (owning when in_copy, else
        // attached to the caller's bytes), one value of the type's class
        // otherwise. An unknown type raises the SupportException
        // "SQLTypeNotSupported" with the type's name and code.
        static Support::AutoPtr<RURExtKeyBuffer> CreateBuffer(const Support::SqlTypeMetadata& in_metadata,
                                                              bool in_copy);

    protected:
        explicit RURExtKeyBuffer(bool in_isOwning);

        const void* m_data;
        vireo_uint32 m_length;

    private:
        RURExtKeyBuffer(const RURExtKeyBuffer&) = delete;
        RURExtKeyBuffer& operator=(const RURExtKeyBuffer&) = delete;

        const bool m_isOwning;
    };
}
}

#endif

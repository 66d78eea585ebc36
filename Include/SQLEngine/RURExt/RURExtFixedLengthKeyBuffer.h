#ifndef VIREO_SQLENGINE_RUREXTFIXEDLENGTHKEYBUFFER_H
#define VIREO_SQLENGINE_RUREXTFIXEDLENGTHKEYBUFFER_H

#include "SQLEngine/RURExt/RURExtKeyBuffer.h"

namespace Vireo
{
namespace SQLEngine
{
    // A key buffer that keeps one value of T, the in-memory form of a
    // fixed-size SQL type; it never allocates after construction. A data
    // source reads its segment as one T. The bodies are compiled once, for
    // the integer, floating and value-class types that CreateBuffer makes.
    template <typename T>
    class RURExtFixedLengthKeyBuffer : public RURExtKeyBuffer
    {
    public:
        // No value; the stored T is T's default.
        RURExtFixedLengthKeyBuffer();

        // Holds a copy of the value.
        explicit RURExtFixedLengthKeyBuffer(const T& in_value);

        ~RURExtFixedLengthKeyBuffer() override;

        // A new buffer holding the stored value, always with a value.
        Support::AutoPtr<RURExtKeyBuffer> Clone() const override;

        // NULL clears the value and keeps the stored T. Otherwise one T is
        // copied from the segment (any alignment; longer segments give their
        // first sizeof(T) bytes); a shorter segment raises
        // SEInvalidArgumentException and leaves the buffer as it was.
        void SetValue(const RURExtKeySegment& in_segment) override;

    private:
        T m_value;
    };
}
}

#endif

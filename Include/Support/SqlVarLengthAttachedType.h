#ifndef VIREO_SUPPORT_SQLVARLENGTHATTACHEDTYPE_H
#define VIREO_SUPPORT_SQLVARLENGTHATTACHEDTYPE_H

#include "Support/SqlDataTrivalGetBufferBase.h"

namespace Vireo
{
namespace Support
{
    // A character or binary value in a caller's buffer; never freed here.
    class SqlVarLengthAttachedType : public SqlDataTrivalGetBufferBase
    {
    public:
        // The metadata must say ZUZ_BUFFER_ATTACHED.
        explicit SqlVarLengthAttachedType(const SqlTypeMetadata& in_metadata);

        ~SqlVarLengthAttachedType() override;

        void AttachBuffer(unsigned char* in_buffer, vireo_uint32 in_length) override;

        // The length is that of the attached buffer: always refused.
        void SetLength(vireo_uint32 in_length) override;
    };
}
}

#endif

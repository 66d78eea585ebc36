/*
 * Points a variable-length value at memory supplied by the caller, without copying it.
 */
#include "Support/SqlVarLengthAttachedType.h"

#include <string>
#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlVarLengthAttachedType::SqlVarLengthAttachedType(const SqlTypeMetadata& in_metadata) :
        SqlDataTrivalGetBufferBase(&in_metadata, 0)
    {
        VIREO_ASSERT_MSG(ZUZ_BUFFER_ATTACHED == in_metadata.GetBufferOwnership(), "%s",
                         "ZUZ_BUFFER_ATTACHED == in_metadata.GetBufferOwnership()");
    }

    SqlVarLengthAttachedType::~SqlVarLengthAttachedType()
    {
    }

    // Only the pointer and the length are kept, so the memory must stay valid for as long as the
    // value is read. A further call replaces both.
    void SqlVarLengthAttachedType::AttachBuffer(unsigned char* in_buffer, vireo_uint32 in_length)
    {
        m_data = in_buffer;
        m_length = in_length;
    }

    // Attached memory cannot be grown from here, so this call always throws; a new length comes
    // with AttachBuffer.
    void SqlVarLengthAttachedType::SetLength(vireo_uint32 /* in_length */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"SetLength"));
        params.push_back(vireo_wstring(L"TypedDataWrapper/SqlVarLengthAttachedType"));
        params.push_back(vireo_wstring(std::to_string(__LINE__)));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }
}
}

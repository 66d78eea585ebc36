#include "RUR/InvalidSchemaException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    InvalidSchemaException::InvalidSchemaException(vireo_int32 in_componentId,
                                                   const vireo_wstring& in_msgKey) :
        ErrorException(DIAG_INVALID_SCHEMA_NAME, in_componentId, in_msgKey, -1, -1)
    {
    }

    InvalidSchemaException::InvalidSchemaException(vireo_int32 in_componentId,
                                                   const vireo_wstring& in_msgKey,
                                                   const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(DIAG_INVALID_SCHEMA_NAME, in_componentId, in_msgKey, in_msgParams, -1, -1)
    {
    }

    InvalidSchemaException::InvalidSchemaException(bool in_isPreformatted, int in_nativeErrorCode,
                                                   const vireo_wstring& in_messageText) :
        ErrorException(in_isPreformatted, DIAG_INVALID_SCHEMA_NAME, in_nativeErrorCode,
                       in_messageText, -1, -1)
    {
    }

    InvalidSchemaException::~InvalidSchemaException()
    {
    }
}
}

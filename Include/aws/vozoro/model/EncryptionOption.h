#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // NOT_SET stands for an absent or unknown text.
    enum class EncryptionOption
    {
        NOT_SET,
        SSE_S3,
        SSE_KMS,
        CSE_KMS
    };

    namespace EncryptionOptionMapper
    {
        EncryptionOption GetEncryptionOptionForName(const Aws::String& in_name);
        // Empty for NOT_SET.
        Aws::String GetNameForEncryptionOption(EncryptionOption in_value);
    }
}
}
}

/*
 * Converts an encryption option between its enum value and its JSON name, with both directions
 * reading the same table so that they cannot disagree.
 */
#include <aws/vozoro/model/EncryptionOption.h>

#include <iterator>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    namespace EncryptionOptionMapper
    {
        namespace
        {
            struct Entry
            {
                const char* name;
                EncryptionOption value;
            };

            // Names must be unique here, since both loops stop at the first match and a later
            // duplicate would not be reached.
            constexpr Entry ENTRIES[] = {
                {"SSE_S3", EncryptionOption::SSE_S3},
                {"SSE_KMS", EncryptionOption::SSE_KMS},
                {"CSE_KMS", EncryptionOption::CSE_KMS},
            };
        }

        EncryptionOption GetEncryptionOptionForName(const Aws::String& in_name)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_name == entry.name)
                {
                    return entry.value;
                }
            }
            // A name outside the table, such as "sse_s3" in lower case, gives NOT_SET rather than
            // an error.
            return EncryptionOption::NOT_SET;
        }

        Aws::String GetNameForEncryptionOption(EncryptionOption in_value)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_value == entry.value)
                {
                    return entry.name;
                }
            }
            // Reached for NOT_SET, which has no row.
            return Aws::String();
        }
    }
}
}
}

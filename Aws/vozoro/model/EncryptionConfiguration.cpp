/*
 * Maps encryption settings between JSON and an object, passing the option through its name mapper
 * in both directions while the key stays plain text.
 */
#include <aws/vozoro/model/EncryptionConfiguration.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    EncryptionConfiguration::EncryptionConfiguration(const Utils::Json::JsonView& in_json)
    {
        // The option needs its own type check because it is converted to an enum. When it is not a
        // string, the option and its flag keep their initial values.
        if (in_json.GetObject("EncryptionOption").IsString())
        {
            m_encryptionOption = EncryptionOptionMapper::GetEncryptionOptionForName(in_json.GetString("EncryptionOption"));
            m_encryptionOptionHasBeenSet = true;
        }
        m_kmsKeyHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "KmsKey", m_kmsKey);
    }

    Utils::Json::JsonValue EncryptionConfiguration::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_encryptionOptionHasBeenSet)
        {
            payload.WithString("EncryptionOption", EncryptionOptionMapper::GetNameForEncryptionOption(m_encryptionOption));
        }
        if (m_kmsKeyHasBeenSet)
        {
            payload.WithString("KmsKey", m_kmsKey);
        }
        return payload;
    }
}
}
}

/*
 * Maps the output location and encryption settings of query results between JSON and an object,
 * leaving the encryption part to its own class.
 */
#include <aws/vozoro/model/ResultConfiguration.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultConfiguration::ResultConfiguration(const Utils::Json::JsonView& in_json)
    {
        m_outputLocationHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "OutputLocation", m_outputLocation);
        m_encryptionConfigurationHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "EncryptionConfiguration", m_encryptionConfiguration);
    }

    Utils::Json::JsonValue ResultConfiguration::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_outputLocationHasBeenSet)
        {
            payload.WithString("OutputLocation", m_outputLocation);
        }
        // This flag covers the encryption object as a whole; the object's own flags then decide
        // which keys appear inside it.
        if (m_encryptionConfigurationHasBeenSet)
        {
            payload.WithObject("EncryptionConfiguration", m_encryptionConfiguration.Jsonize());
        }
        return payload;
    }
}
}
}

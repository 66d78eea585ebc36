/*
 * Maps the age-based result reuse settings between JSON and an object, as a boolean and an
 * integer.
 */
#include <aws/vozoro/model/ResultReuseByAgeConfiguration.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultReuseByAgeConfiguration::ResultReuseByAgeConfiguration(const Utils::Json::JsonView& in_json)
    {
        m_enabledHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Enabled", m_enabled);
        m_maxAgeInMinutesHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "MaxAgeInMinutes", m_maxAgeInMinutes);
    }

    Utils::Json::JsonValue ResultReuseByAgeConfiguration::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        // Testing m_enabled itself would lose an explicit false: with the flag raised and the
        // value false, "Enabled":false is written.
        if (m_enabledHasBeenSet)
        {
            payload.WithBool("Enabled", m_enabled);
        }
        if (m_maxAgeInMinutesHasBeenSet)
        {
            payload.WithInteger("MaxAgeInMinutes", m_maxAgeInMinutes);
        }
        return payload;
    }
}
}
}

/*
 * Wraps the age-based reuse settings in one further JSON level, for reading and writing alike.
 */
#include <aws/vozoro/model/ResultReuseConfiguration.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultReuseConfiguration::ResultReuseConfiguration(const Utils::Json::JsonView& in_json)
    {
        // The nested class parses its own keys, so this level knows just the name of the object
        // that holds them.
        m_resultReuseByAgeConfigurationHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "ResultReuseByAgeConfiguration", m_resultReuseByAgeConfiguration);
    }

    Utils::Json::JsonValue ResultReuseConfiguration::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_resultReuseByAgeConfigurationHasBeenSet)
        {
            payload.WithObject("ResultReuseByAgeConfiguration", m_resultReuseByAgeConfiguration.Jsonize());
        }
        return payload;
    }
}
}
}

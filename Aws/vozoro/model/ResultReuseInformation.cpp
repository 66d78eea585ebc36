/*
 * Maps the marker for a reused query result between JSON and an object.
 */
#include <aws/vozoro/model/ResultReuseInformation.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultReuseInformation::ResultReuseInformation(const Utils::Json::JsonView& in_json)
    {
        m_reusedPreviousResultHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "ReusedPreviousResult", m_reusedPreviousResult);
    }

    Utils::Json::JsonValue ResultReuseInformation::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        // A false value is still written when its flag is raised, which keeps "not reused" apart
        // from "not reported".
        if (m_reusedPreviousResultHasBeenSet)
        {
            payload.WithBool("ReusedPreviousResult", m_reusedPreviousResult);
        }
        return payload;
    }
}
}
}

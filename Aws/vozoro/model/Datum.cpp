/*
 * Holds one text value read from JSON and can write it back.
 */
#include <aws/vozoro/model/Datum.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Datum::Datum(const Utils::Json::JsonView& in_json)
    {
        m_varCharValueHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "VarCharValue", m_varCharValue);
    }

    Utils::Json::JsonValue Datum::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        // Testing the flag keeps an empty string distinct from no value: the first is written, the
        // second leaves the key out.
        if (m_varCharValueHasBeenSet)
        {
            payload.WithString("VarCharValue", m_varCharValue);
        }
        return payload;
    }
}
}
}

#include <aws/vozoro/model/Column.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Column::Column(const Utils::Json::JsonView& in_json)
    {
        m_nameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Name", m_name);
        m_typeHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Type", m_type);
        m_commentHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Comment", m_comment);
    }

    Utils::Json::JsonValue Column::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        if (m_typeHasBeenSet)
        {
            payload.WithString("Type", m_type);
        }
        if (m_commentHasBeenSet)
        {
            payload.WithString("Comment", m_comment);
        }
        return payload;
    }
}
}
}

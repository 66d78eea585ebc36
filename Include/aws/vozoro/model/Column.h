#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class Column
    {
    public:
        Column() = default;
        explicit Column(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        Column& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

        const Aws::String& GetType() const { return m_type; }
        bool TypeHasBeenSet() const { return m_typeHasBeenSet; }
        void SetType(const Aws::String& in_value)
        {
            m_type = in_value;
            m_typeHasBeenSet = true;
        }
        Column& WithType(const Aws::String& in_value)
        {
            SetType(in_value);
            return *this;
        }

        const Aws::String& GetComment() const { return m_comment; }
        bool CommentHasBeenSet() const { return m_commentHasBeenSet; }
        void SetComment(const Aws::String& in_value)
        {
            m_comment = in_value;
            m_commentHasBeenSet = true;
        }
        Column& WithComment(const Aws::String& in_value)
        {
            SetComment(in_value);
            return *this;
        }

    private:
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
        Aws::String m_type;
        bool m_typeHasBeenSet = false;
        Aws::String m_comment;
        bool m_commentHasBeenSet = false;
    };
}
}
}

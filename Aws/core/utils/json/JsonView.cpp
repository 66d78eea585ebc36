#include <aws/core/utils/json/JsonSerializer.h>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace Aws
{
namespace Utils
{
namespace Json
{
    namespace
    {
        template <typename WRITER>
        Aws::String Write(const rapidjson::Value* in_value)
        {
            if (in_value == nullptr)
            {
                return Aws::String();
            }
            rapidjson::StringBuffer buffer;
            WRITER writer(buffer);
            in_value->Accept(writer);
            return Aws::String(buffer.GetString(), buffer.GetSize());
        }
    }

    const rapidjson::Value* JsonView::Member(const Aws::String& in_key) const
    {
        if (m_value == nullptr || !m_value->IsObject())
        {
            return nullptr;
        }
        // A value, not a C string: keys may hold NUL bytes.
        const rapidjson::Value name(rapidjson::StringRef(in_key.data(), in_key.size()));
        const auto found = m_value->FindMember(name);
        return found == m_value->MemberEnd() ? nullptr : &found->value;
    }

    bool JsonView::ValueExists(const Aws::String& in_key) const
    {
        const rapidjson::Value* member = Member(in_key);
        return member != nullptr && !member->IsNull();
    }

    JsonView JsonView::GetObject(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key));
    }

    Aws::String JsonView::GetString(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsString();
    }

    int JsonView::GetInteger(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsInteger();
    }

    std::int64_t JsonView::GetInt64(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsInt64();
    }

    bool JsonView::GetBool(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsBool();
    }

    double JsonView::GetDouble(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsDouble();
    }

    Array<JsonView> JsonView::GetArray(const Aws::String& in_key) const
    {
        return JsonView(Member(in_key)).AsArray();
    }

    Aws::Map<Aws::String, JsonView> JsonView::GetAllObjects() const
    {
        Aws::Map<Aws::String, JsonView> members;
        if (IsObject())
        {
            for (const auto& member : m_value->GetObject())
            {
                members.emplace(Aws::String(member.name.GetString(), member.name.GetStringLength()),
                                JsonView(&member.value));
            }
        }
        return members;
    }

    Aws::String JsonView::AsString() const
    {
        return IsString() ? Aws::String(m_value->GetString(), m_value->GetStringLength()) : Aws::String();
    }

    int JsonView::AsInteger() const
    {
        return m_value != nullptr && m_value->IsInt() ? m_value->GetInt() : 0;
    }

    std::int64_t JsonView::AsInt64() const
    {
        return m_value != nullptr && m_value->IsInt64() ? m_value->GetInt64() : 0;
    }

    bool JsonView::AsBool() const
    {
        return m_value != nullptr && m_value->IsBool() && m_value->GetBool();
    }

    double JsonView::AsDouble() const
    {
        return m_value != nullptr && m_value->IsNumber() ? m_value->GetDouble() : 0.0;
    }

    Array<JsonView> JsonView::AsArray() const
    {
        if (!IsListType())
        {
            return Array<JsonView>();
        }
        Array<JsonView> items(m_value->Size());
        for (rapidjson::SizeType i = 0; i < m_value->Size(); ++i)
        {
            items[i] = JsonView(&(*m_value)[i]);
        }
        return items;
    }

    Aws::String JsonView::WriteCompact() const
    {
        return Write<rapidjson::Writer<rapidjson::StringBuffer>>(m_value);
    }

    Aws::String JsonView::WriteReadable() const
    {
        return Write<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(m_value);
    }
}
}
}

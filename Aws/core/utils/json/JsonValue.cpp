#include <aws/core/utils/json/JsonSerializer.h>

#include <rapidjson/error/en.h>

#include <iterator>

namespace Aws
{
namespace Utils
{
namespace Json
{
    JsonValue::JsonValue()
    {
        m_document.SetObject();
    }

    JsonValue::JsonValue(const Aws::String& in_text)
    {
        Parse(in_text.data(), in_text.size());
    }

    JsonValue::JsonValue(std::istream& io_text)
    {
        const Aws::String text((std::istreambuf_iterator<char>(io_text)), std::istreambuf_iterator<char>());
        Parse(text.data(), text.size());
    }

    void JsonValue::Parse(const char* in_text, size_t in_length)
    {
        // Iterative: the nesting depth is the sender's to choose, and the
        // recursive reader would exhaust the stack on a deep document.
        m_document.Parse<rapidjson::kParseIterativeFlag>(in_text, in_length);
        if (m_document.HasParseError())
        {
            m_errorMessage = "Failed to parse JSON at offset " + std::to_string(m_document.GetErrorOffset()) + ": " +
                             rapidjson::GetParseError_En(m_document.GetParseError());
            // No half-built value stays reachable.
            m_document.SetNull();
        }
    }

    JsonValue::JsonValue(const JsonValue& in_other) : m_errorMessage(in_other.m_errorMessage)
    {
        m_document.CopyFrom(in_other.m_document, m_document.GetAllocator());
    }

    JsonValue::JsonValue(JsonValue&& io_other) noexcept
        : m_document(std::move(io_other.m_document)), m_errorMessage(std::move(io_other.m_errorMessage))
    {
    }

    JsonValue& JsonValue::operator=(const JsonValue& in_other)
    {
        if (this != &in_other)
        {
            rapidjson::Document copy;
            copy.CopyFrom(in_other.m_document, copy.GetAllocator());
            m_document.Swap(copy);
            m_errorMessage = in_other.m_errorMessage;
        }
        return *this;
    }

    JsonValue& JsonValue::operator=(JsonValue&& io_other) noexcept
    {
        m_document.Swap(io_other.m_document);
        m_errorMessage.swap(io_other.m_errorMessage);
        return *this;
    }

    JsonValue& JsonValue::WithMember(const Aws::String& in_key, rapidjson::Value&& io_value)
    {
        auto& allocator = m_document.GetAllocator();
        if (!m_document.IsObject())
        {
            m_document.SetObject();
        }
        const rapidjson::Value name(rapidjson::StringRef(in_key.data(), in_key.size()));
        const auto existing = m_document.FindMember(name);
        if (existing != m_document.MemberEnd())
        {
            existing->value = std::move(io_value);
            return *this;
        }
        rapidjson::Value key(in_key.data(), static_cast<rapidjson::SizeType>(in_key.size()), allocator);
        m_document.AddMember(key, io_value, allocator);
        return *this;
    }

    JsonValue& JsonValue::WithString(const Aws::String& in_key, const Aws::String& in_value)
    {
        return WithMember(in_key, rapidjson::Value(in_value.data(), static_cast<rapidjson::SizeType>(in_value.size()),
                                                   m_document.GetAllocator()));
    }

    JsonValue& JsonValue::WithObject(const Aws::String& in_key, const JsonValue& in_value)
    {
        return WithMember(in_key, rapidjson::Value(in_value.m_document, m_document.GetAllocator()));
    }

    JsonValue& JsonValue::WithInteger(const Aws::String& in_key, int in_value)
    {
        return WithMember(in_key, rapidjson::Value(in_value));
    }

    JsonValue& JsonValue::WithInt64(const Aws::String& in_key, std::int64_t in_value)
    {
        return WithMember(in_key, rapidjson::Value(static_cast<int64_t>(in_value)));
    }

    JsonValue& JsonValue::WithBool(const Aws::String& in_key, bool in_value)
    {
        return WithMember(in_key, rapidjson::Value(in_value));
    }

    JsonValue& JsonValue::WithDouble(const Aws::String& in_key, double in_value)
    {
        return WithMember(in_key, rapidjson::Value(in_value));
    }

    JsonValue& JsonValue::WithArray(const Aws::String& in_key, const Array<JsonValue>& in_values)
    {
        auto& allocator = m_document.GetAllocator();
        rapidjson::Value array(rapidjson::kArrayType);
        for (size_t i = 0; i < in_values.GetLength(); ++i)
        {
            array.PushBack(rapidjson::Value(in_values[i].m_document, allocator), allocator);
        }
        return WithMember(in_key, std::move(array));
    }

    JsonValue& JsonValue::WithArray(const Aws::String& in_key, const Array<Aws::String>& in_values)
    {
        auto& allocator = m_document.GetAllocator();
        rapidjson::Value array(rapidjson::kArrayType);
        for (size_t i = 0; i < in_values.GetLength(); ++i)
        {
            array.PushBack(rapidjson::Value(in_values[i].data(),
                                            static_cast<rapidjson::SizeType>(in_values[i].size()), allocator),
                           allocator);
        }
        return WithMember(in_key, std::move(array));
    }

    JsonView JsonValue::View() const
    {
        return JsonView(*this);
    }
}
}
}

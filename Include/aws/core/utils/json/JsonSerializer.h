#pragma once

#include <aws/core/utils/Array.h>
#include <aws/core/utils/memory/stl/AWSString.h>

#include <rapidjson/document.h>

#include <cstdint>

namespace Aws
{
namespace Utils
{
namespace Json
{
    class JsonView;

    // A JSON document that owns its values (and their allocator). Copies are
    // deep. Strings may hold NUL bytes; 64-bit integers round-trip exactly.
    class JsonValue
    {
    public:
        // An empty object.
        JsonValue();
        // Parsed strictly; see WasParseSuccessful.
        explicit JsonValue(const Aws::String& in_text);
        explicit JsonValue(std::istream& io_text);
        JsonValue(const JsonValue& in_other);
        JsonValue(JsonValue&& io_other) noexcept;
        JsonValue& operator=(const JsonValue& in_other);
        JsonValue& operator=(JsonValue&& io_other) noexcept;

        bool WasParseSuccessful() const { return m_errorMessage.empty(); }
        // The parser's message with the byte offset; empty after success.
        const Aws::String& GetErrorMessage() const { return m_errorMessage; }

        JsonValue& WithString(const Aws::String& in_key, const Aws::String& in_value);
        JsonValue& WithObject(const Aws::String& in_key, const JsonValue& in_value);
        JsonValue& WithInteger(const Aws::String& in_key, int in_value);
        JsonValue& WithInt64(const Aws::String& in_key, std::int64_t in_value);
        JsonValue& WithBool(const Aws::String& in_key, bool in_value);
        JsonValue& WithDouble(const Aws::String& in_key, double in_value);
        JsonValue& WithArray(const Aws::String& in_key, const Array<JsonValue>& in_values);
        JsonValue& WithArray(const Aws::String& in_key, const Array<Aws::String>& in_values);

        // A view of this document; valid while the document lives unchanged.
        JsonView View() const;

    private:
        friend class JsonView;
        JsonValue& WithMember(const Aws::String& in_key, rapidjson::Value&& io_value);
        void Parse(const char* in_text, size_t in_length);

        rapidjson::Document m_document;
        Aws::String m_errorMessage;
    };

    // A read-only view into a JsonValue. A getter of the wrong kind, or of a
    // missing key, gives the empty value ("", 0, false, an empty view).
    class JsonView
    {
    public:
        JsonView() = default;
        JsonView(const JsonValue& in_value) : m_value(&in_value.m_document) {}

        bool ValueExists(const Aws::String& in_key) const;
        bool KeyExists(const Aws::String& in_key) const { return Member(in_key) != nullptr; }

        JsonView GetObject(const Aws::String& in_key) const;
        Aws::String GetString(const Aws::String& in_key) const;
        int GetInteger(const Aws::String& in_key) const;
        std::int64_t GetInt64(const Aws::String& in_key) const;
        bool GetBool(const Aws::String& in_key) const;
        double GetDouble(const Aws::String& in_key) const;
        Array<JsonView> GetArray(const Aws::String& in_key) const;
        Aws::Map<Aws::String, JsonView> GetAllObjects() const;

        Aws::String AsString() const;
        int AsInteger() const;
        std::int64_t AsInt64() const;
        bool AsBool() const;
        double AsDouble() const;
        Array<JsonView> AsArray() const;

        bool IsString() const { return m_value != nullptr && m_value->IsString(); }
        bool IsObject() const { return m_value != nullptr && m_value->IsObject(); }
        bool IsBool() const { return m_value != nullptr && m_value->IsBool(); }
        bool IsIntegerType() const { return m_value != nullptr && m_value->IsInt64(); }
        bool IsNumber() const { return m_value != nullptr && m_value->IsNumber(); }
        bool IsListType() const { return m_value != nullptr && m_value->IsArray(); }
        // Also true for a view of nothing.
        bool IsNull() const { return m_value == nullptr || m_value->IsNull(); }

        Aws::String WriteCompact() const;
        // Indented over several lines.
        Aws::String WriteReadable() const;

    private:
        explicit JsonView(const rapidjson::Value* in_value) : m_value(in_value) {}
        const rapidjson::Value* Member(const Aws::String& in_key) const;

        const rapidjson::Value* m_value = nullptr;
    };
}
}
}

#pragma once

// Reading result members: each Read returns whether the member was present
// with the right kind; a member of another kind counts as absent and leaves
// out_value alone.

#include <aws/core/utils/DateTime.h>
#include <aws/core/utils/json/JsonSerializer.h>

#include <cstdint>
#include <limits>

namespace Aws
{
namespace Utils
{
namespace Json
{
namespace JsonMembers
{
    inline bool Read(const JsonView& in_json, const char* in_key, Aws::String& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsString())
        {
            return false;
        }
        out_value = member.AsString();
        return true;
    }

    inline bool Read(const JsonView& in_json, const char* in_key, int& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsIntegerType() || member.AsInt64() < std::numeric_limits<int>::min() ||
            member.AsInt64() > std::numeric_limits<int>::max())
        {
            return false;
        }
        out_value = member.AsInteger();
        return true;
    }

    inline bool Read(const JsonView& in_json, const char* in_key, std::int64_t& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsIntegerType())
        {
            return false;
        }
        out_value = member.AsInt64();
        return true;
    }

    inline bool Read(const JsonView& in_json, const char* in_key, bool& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsBool())
        {
            return false;
        }
        out_value = member.AsBool();
        return true;
    }

    // Epoch seconds, whole or fractional.
    inline bool Read(const JsonView& in_json, const char* in_key, DateTime& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsNumber())
        {
            return false;
        }
        out_value = DateTime(member.AsDouble());
        return true;
    }

    template <typename MODEL>
    bool ReadObject(const JsonView& in_json, const char* in_key, MODEL& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsObject())
        {
            return false;
        }
        out_value = MODEL(member);
        return true;
    }

    // Entries that are not objects are skipped.
    template <typename MODEL>
    bool ReadList(const JsonView& in_json, const char* in_key, Aws::Vector<MODEL>& out_value)
    {
        const JsonView member = in_json.GetObject(in_key);
        if (!member.IsListType())
        {
            return false;
        }
        const Array<JsonView> entries = member.AsArray();
        Aws::Vector<MODEL> values;
        values.reserve(entries.GetLength());
        for (size_t i = 0; i < entries.GetLength(); ++i)
        {
            if (entries[i].IsObject())
            {
                values.emplace_back(entries[i]);
            }
        }
        out_value = std::move(values);
        return true;
    }

    template <typename MODEL>
    Array<JsonValue> JsonizeList(const Aws::Vector<MODEL>& in_values)
    {
        Array<JsonValue> list(in_values.size());
        for (size_t i = 0; i < in_values.size(); ++i)
        {
            list[i] = in_values[i].Jsonize();
        }
        return list;
    }
}
}
}
}

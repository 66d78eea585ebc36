// The script of the loadable test driver's fake data store.
//
// VIREO_TEST_SCRIPT names a JSON file:
//
//   {
//     "driver":     { "<key>": value, ... },   driver properties by number (10, 29, 30, 36, 40, ...)
//     "connection": { "<key>": value, ... },   connection properties by number (175, 22, ...)
//     "info":       { "<type>": value, ... },  SQLGetInfo types (23, 24, ...), through the
//                                              connection properties they map to
//     "log":        { "file": "<path>", "level": 4 },  the driver log (1 fatal .. 6 trace)
//     "queries":    { "<SQL text>": <query>, ... },
//     "default":    <query>                    for any other text
//   }
//   <query>  = { "columns": [<column>, ...],   described at preparation (default: those of
//                                              the first result set)
//                "parameters": [{ "type": 12, "size": 255 }, ...],  (default: one VARCHAR(255)
//                                              per "?")
//                "results": [<result>, ...],   in order, several per execution
//                "outcome": 1 }                1 success, 2 success with info
//   <result> = { "count": 5 } | { "count": null }             a row count (null: unknown)
//            | { "columns": [<column>, ...], "rows": [[<cell>, ...], ...],
//                "bulk": { "kind": 1, "segments": [3, 1] } }   "bulk": fetched in column
//                                 segments of that layout kind (1 strided, 2 one entry per row,
//                                 any other number as it is) and those row counts in turn
//            | { "echo": true }   one row of the first parameter set's values as received,
//                                 a column "P<n>" of the parameter's SQL type each
//   <column> = { "name": "ID", "type": 4, "size": 10, "scale": 0, "nullable": 1,
//                "lengthKnown": true, "leading": 5, "precision": 3 }   (the leading field's
//                                 digits of an interval, the fraction digits of a time,
//                                 timestamp or interval)
//   <cell>   = null | a number (integer and floating types) | a text (character types, the
//              bytes of binary types, and the literal of exact numeric, date, time,
//              timestamp, interval and GUID types, read at the column's precisions)
//
// Values are numbers or texts; a number is stored with the type the key already has. A text
// without a script entry and without "default" fails its preparation with a general error.
//
// VIREO_TEST_RECORD names the record file, one JSON object a line:
//   {"call":"prepare","text":...}
//   {"call":"push","set":<n>,"parameter":<n>,"value":<value>}  a data-at-execution piece
//   {"call":"execute","text":...,"sets":[[<value>, ...], ...]}  the input values as sent
//       (a pushed one as its pieces joined)
//   {"call":"catalog","table":<id>,"arguments":[<text or null>, ...],"escape":...,
//    "quote":...,"metadataId":<bool>}
//   {"call":"segment","rows":<n>}   a column segment handed to the bound columns
//   <value> = a number, a text, null, {"default":true}, or {"hex":"..."} for other SQL types

#include "support/TestDriver/TestScript.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace TestDriver
{
    namespace
    {
        const char* const SCRIPT_VARIABLE = "VIREO_TEST_SCRIPT";
        const char* const RECORD_VARIABLE = "VIREO_TEST_RECORD";

        [[noreturn]] void Fail(const std::string& in_what)
        {
            throw std::runtime_error("test script: " + in_what);
        }

        const rapidjson::Value& Member(const rapidjson::Value& in_object, const char* in_name)
        {
            static const rapidjson::Value s_null;
            const auto found = in_object.FindMember(in_name);
            return (in_object.MemberEnd() == found) ? s_null : found->value;
        }

        // The elements of an array member; none when the member is absent.
        rapidjson::Value::ConstArray Elements(const rapidjson::Value& in_object, const char* in_name)
        {
            static const rapidjson::Value s_empty(rapidjson::kArrayType);
            const rapidjson::Value& value = Member(in_object, in_name);
            if (value.IsNull())
            {
                return s_empty.GetArray();
            }
            if (!value.IsArray())
            {
                Fail(std::string("\"") + in_name + "\" is not an array");
            }
            return value.GetArray();
        }

        void RequireObject(const rapidjson::Value& in_value, const char* in_what)
        {
            if (!in_value.IsObject())
            {
                Fail(std::string(in_what) + " is not an object");
            }
        }

        vireo_int64 ReadInteger(const rapidjson::Value& in_value, const char* in_what)
        {
            if (in_value.IsBool())
            {
                return in_value.GetBool() ? 1 : 0;
            }
            if (!in_value.IsInt64())
            {
                Fail(std::string(in_what) + " is not an integer");
            }
            return in_value.GetInt64();
        }

        double ReadDouble(const rapidjson::Value& in_value)
        {
            if (!in_value.IsNumber())
            {
                Fail("a floating cell is not a number");
            }
            return in_value.GetDouble();
        }

        ScriptValue ReadValue(const rapidjson::Value& in_value, const char* in_what)
        {
            ScriptValue value;
            if (in_value.IsString())
            {
                value.m_isText = true;
                value.m_text.assign(in_value.GetString(), in_value.GetStringLength());
            }
            else
            {
                value.m_number = ReadInteger(in_value, in_what);
            }
            return value;
        }

        std::vector<std::pair<int, ScriptValue>> ReadKeyed(const rapidjson::Value& in_object,
                                                           const char* in_what)
        {
            std::vector<std::pair<int, ScriptValue>> values;
            if (in_object.IsNull())
            {
                return values;
            }
            if (!in_object.IsObject())
            {
                Fail(std::string(in_what) + " is not an object");
            }
            for (const auto& member : in_object.GetObject())
            {
                values.emplace_back(std::atoi(member.name.GetString()), ReadValue(member.value, in_what));
            }
            return values;
        }

        // The internal code units of the library's strings are UTF-16LE.
        std::string ToUTF16LE(const std::string& in_utf8)
        {
            const Support::vireo_wstring text = Support::vireo_wstring::CreateFromUTF8(in_utf8);
            return std::string(reinterpret_cast<const char*>(text.GetConstBuffer()),
                               static_cast<size_t>(text.GetLengthInBytes()));
        }

        template <typename T>
        std::string NativeBytes(T in_value)
        {
            return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
        }

        // The precision the column gives, else the fallback.
        vireo_uint32 PrecisionOr(int in_precision, vireo_uint32 in_fallback)
        {
            return (0 <= in_precision) ? static_cast<vireo_uint32>(in_precision) : in_fallback;
        }

        // A literal of the exact numeric, date-time, interval and GUID types
        // in the form the data store holds; null when the type is none of
        // them. A bad literal throws.
        std::unique_ptr<std::string> ReadLiteral(const std::string& in_text, const ScriptColumn& in_column)
        {
            const Support::vireo_wstring text = Support::vireo_wstring::CreateFromUTF8(in_text);
            const vireo_uint32 leading = PrecisionOr(in_column.m_leadingPrecision, 9);
            const vireo_uint32 fraction = PrecisionOr(in_column.m_precision, 6);
            std::string bytes;
            switch (in_column.m_sqlType)
            {
                case SQL_NUMERIC:
                case SQL_DECIMAL:
                    bytes = NativeBytes(Support::ZUZExactNumericType(in_text, true));
                    break;
                case SQL_DATE:
                case SQL_TYPE_DATE:
                    bytes = NativeBytes(Support::ZUZDate(in_text, true));
                    break;
                case SQL_TIME:
                case SQL_TYPE_TIME:
                    bytes = NativeBytes(Support::ZUZTime(in_text, true));
                    break;
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIMESTAMP:
                    bytes = NativeBytes(Support::ZUZTimestamp(in_text, true));
                    break;
                case SQL_GUID:
                    bytes = NativeBytes(Support::ZUZGuid(in_text, true));
                    break;
                case SQL_INTERVAL_YEAR:
                case SQL_INTERVAL_MONTH:
                case SQL_INTERVAL_DAY:
                case SQL_INTERVAL_HOUR:
                case SQL_INTERVAL_MINUTE:
                    bytes = NativeBytes(Support::ZUZSingleFieldInterval(text, leading, true));
                    break;
                case SQL_INTERVAL_SECOND:
                    bytes = NativeBytes(Support::ZUZSecondInterval(text, leading, fraction, true));
                    break;
                case SQL_INTERVAL_YEAR_TO_MONTH:
                    bytes = NativeBytes(Support::ZUZYearMonthInterval(text, leading, true));
                    break;
                case SQL_INTERVAL_DAY_TO_HOUR:
                    bytes = NativeBytes(Support::ZUZDayHourInterval(text, leading, true));
                    break;
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    bytes = NativeBytes(Support::ZUZDayMinuteInterval(text, leading, true));
                    break;
                case SQL_INTERVAL_DAY_TO_SECOND:
                    bytes = NativeBytes(Support::ZUZDaySecondInterval(text, leading, fraction, true));
                    break;
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    bytes = NativeBytes(Support::ZUZHourMinuteInterval(text, leading, true));
                    break;
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    bytes = NativeBytes(Support::ZUZHourSecondInterval(text, leading, fraction, true));
                    break;
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    bytes = NativeBytes(Support::ZUZMinuteSecondInterval(text, leading, fraction, true));
                    break;
                default:
                    return nullptr;
            }
            return std::unique_ptr<std::string>(new std::string(bytes));
        }

        ScriptCell ReadCell(const rapidjson::Value& in_value, const ScriptColumn& in_column)
        {
            ScriptCell cell;
            if (in_value.IsNull())
            {
                return cell;
            }
            cell.m_null = false;
            switch (in_column.m_sqlType)
            {
                case SQL_BIT:
                case SQL_TINYINT:
                    cell.m_bytes = NativeBytes(static_cast<vireo_int8>(ReadInteger(in_value, "a cell")));
                    break;
                case SQL_SMALLINT:
                    cell.m_bytes = NativeBytes(static_cast<vireo_int16>(ReadInteger(in_value, "a cell")));
                    break;
                case SQL_INTEGER:
                    cell.m_bytes = NativeBytes(static_cast<vireo_int32>(ReadInteger(in_value, "a cell")));
                    break;
                case SQL_BIGINT:
                    cell.m_bytes = NativeBytes(static_cast<vireo_int64>(ReadInteger(in_value, "a cell")));
                    break;
                case SQL_REAL:
                    cell.m_bytes = NativeBytes(static_cast<float>(ReadDouble(in_value)));
                    break;
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    cell.m_bytes = NativeBytes(ReadDouble(in_value));
                    break;
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_LONGVARCHAR:
                case SQL_BINARY:
                case SQL_VARBINARY:
                case SQL_LONGVARBINARY:
                case SQL_WCHAR:
                case SQL_WVARCHAR:
                case SQL_WLONGVARCHAR:
                {
                    if (!in_value.IsString())
                    {
                        Fail("a cell of column \"" + in_column.m_name + "\" is not a text");
                    }
                    const std::string text(in_value.GetString(), in_value.GetStringLength());
                    const bool wide = (SQL_WCHAR == in_column.m_sqlType) || (SQL_WVARCHAR == in_column.m_sqlType) ||
                                      (SQL_WLONGVARCHAR == in_column.m_sqlType);
                    cell.m_bytes = wide ? ToUTF16LE(text) : text;
                    break;
                }
                default:
                {
                    if (!in_value.IsString())
                    {
                        Fail("a cell of column \"" + in_column.m_name + "\" is not a text");
                    }
                    std::unique_ptr<std::string> bytes;
                    try
                    {
                        bytes = ReadLiteral(std::string(in_value.GetString(), in_value.GetStringLength()),
                                            in_column);
                    }
                    catch (const std::exception&)
                    {
                        Fail("a cell of column \"" + in_column.m_name + "\" is no literal of its type");
                    }
                    if (!bytes)
                    {
                        Fail("no cells of SQL type " + std::to_string(in_column.m_sqlType));
                    }
                    cell.m_bytes = *bytes;
                }
            }
            return cell;
        }

        std::vector<ScriptColumn> ReadColumns(const rapidjson::Value& in_owner)
        {
            std::vector<ScriptColumn> columns;
            for (const rapidjson::Value& entry : Elements(in_owner, "columns"))
            {
                ScriptColumn column;
                const rapidjson::Value& name = Member(entry, "name");
                column.m_name = name.IsString() ? name.GetString() : "";
                column.m_sqlType = static_cast<vireo_int16>(ReadInteger(Member(entry, "type"), "a column type"));
                const rapidjson::Value& size = Member(entry, "size");
                column.m_size = size.IsUint64() ? size.GetUint64() : 0;
                const rapidjson::Value& scale = Member(entry, "scale");
                column.m_scale = scale.IsInt() ? static_cast<vireo_int16>(scale.GetInt()) : 0;
                const rapidjson::Value& nullable = Member(entry, "nullable");
                column.m_nullable = nullable.IsInt() ? nullable.GetInt() : 1;
                const rapidjson::Value& known = Member(entry, "lengthKnown");
                column.m_lengthKnown = known.IsBool() ? known.GetBool() : true;
                const rapidjson::Value& leading = Member(entry, "leading");
                column.m_leadingPrecision = leading.IsInt() ? leading.GetInt() : -1;
                const rapidjson::Value& precision = Member(entry, "precision");
                column.m_precision = precision.IsInt() ? precision.GetInt() : -1;
                columns.push_back(column);
            }
            return columns;
        }

        ScriptResult ReadResult(const rapidjson::Value& in_result)
        {
            ScriptResult result;
            RequireObject(in_result, "a result");
            const rapidjson::Value& echo = Member(in_result, "echo");
            if (echo.IsBool() && echo.GetBool())
            {
                result.m_isEcho = true;
                return result;
            }
            if (in_result.HasMember("count"))
            {
                const rapidjson::Value& count = Member(in_result, "count");
                result.m_isRowCount = true;
                result.m_countKnown = !count.IsNull();
                if (result.m_countKnown && !count.IsUint64())
                {
                    Fail("a row count is neither null nor a count");
                }
                result.m_count = result.m_countKnown ? count.GetUint64() : 0;
                return result;
            }
            result.m_columns = ReadColumns(in_result);
            for (const rapidjson::Value& row : Elements(in_result, "rows"))
            {
                if (!row.IsArray() || (row.Size() != result.m_columns.size()))
                {
                    Fail("a row does not have one cell per column");
                }
                std::vector<ScriptCell> cells;
                for (rapidjson::SizeType i = 0; i < row.Size(); ++i)
                {
                    cells.push_back(ReadCell(row[i], result.m_columns[i]));
                }
                result.m_rows.push_back(std::move(cells));
            }
            const rapidjson::Value& bulk = Member(in_result, "bulk");
            if (!bulk.IsNull())
            {
                RequireObject(bulk, "\"bulk\"");
                result.m_bulk.m_isOn = true;
                const rapidjson::Value& kind = Member(bulk, "kind");
                result.m_bulk.m_kind = kind.IsNull() ? 1 : static_cast<vireo_uint32>(ReadInteger(kind, "a kind"));
                for (const rapidjson::Value& rows : Elements(bulk, "segments"))
                {
                    const vireo_int64 count = ReadInteger(rows, "a segment's row count");
                    if (count < 1)
                    {
                        Fail("a segment's row count is below 1");
                    }
                    result.m_bulk.m_segmentRows.push_back(static_cast<vireo_uint32>(count));
                }
            }
            return result;
        }

        ScriptQuery ReadQuery(const rapidjson::Value& in_query)
        {
            ScriptQuery query;
            RequireObject(in_query, "a query");
            for (const rapidjson::Value& result : Elements(in_query, "results"))
            {
                query.m_results.push_back(ReadResult(result));
            }
            if (in_query.HasMember("columns"))
            {
                query.m_hasColumns = true;
                query.m_columns = ReadColumns(in_query);
            }
            else
            {
                for (const ScriptResult& result : query.m_results)
                {
                    if (!result.m_isRowCount && !result.m_isEcho)
                    {
                        query.m_hasColumns = true;
                        query.m_columns = result.m_columns;
                        break;
                    }
                }
            }
            query.m_hasParameters = in_query.HasMember("parameters");
            for (const rapidjson::Value& entry : Elements(in_query, "parameters"))
            {
                ScriptParameter parameter;
                parameter.m_sqlType = static_cast<vireo_int16>(ReadInteger(Member(entry, "type"), "a parameter type"));
                const rapidjson::Value& size = Member(entry, "size");
                parameter.m_size = size.IsUint64() ? size.GetUint64() : ScriptParameter::DEFAULT_SIZE;
                query.m_parameters.push_back(parameter);
            }
            const rapidjson::Value& outcome = Member(in_query, "outcome");
            query.m_outcome = outcome.IsInt() ? outcome.GetInt() : 1;
            return query;
        }

        std::mutex s_recordMutex;
    }

    std::unique_ptr<TestScript> TestScript::Parse(const std::string& in_text)
    {
        rapidjson::Document document;
        document.Parse(in_text.c_str(), in_text.size());
        if (document.HasParseError())
        {
            Fail(std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at offset " +
                 std::to_string(document.GetErrorOffset()));
        }
        RequireObject(document, "the script");
        std::unique_ptr<TestScript> script(new TestScript());
        script->m_driverProperties = ReadKeyed(Member(document, "driver"), "a driver property");
        script->m_connectionProperties = ReadKeyed(Member(document, "connection"), "a connection property");
        script->m_infoTypes = ReadKeyed(Member(document, "info"), "an information type");
        const rapidjson::Value& log = Member(document, "log");
        if (log.IsObject())
        {
            const rapidjson::Value& file = Member(log, "file");
            script->m_logFile = file.IsString() ? file.GetString() : "";
            script->m_logLevel = static_cast<int>(ReadInteger(Member(log, "level"), "the log level"));
        }
        const rapidjson::Value& queries = Member(document, "queries");
        if (queries.IsObject())
        {
            for (const auto& member : queries.GetObject())
            {
                script->m_queries[std::string(member.name.GetString(), member.name.GetStringLength())] =
                    ReadQuery(member.value);
            }
        }
        if (document.HasMember("default"))
        {
            script->m_default.reset(new ScriptQuery(ReadQuery(Member(document, "default"))));
        }
        return script;
    }

    const TestScript* TestScript::Get()
    {
        // Read once: a fault in the file is reported by every call, so that
        // each preparation fails visibly rather than running unscripted.
        static const std::pair<std::unique_ptr<TestScript>, std::string> s_loaded =
            []() -> std::pair<std::unique_ptr<TestScript>, std::string> {
            const char* const path = std::getenv(SCRIPT_VARIABLE);
            if ((nullptr == path) || ('\0' == *path))
            {
                return {};
            }
            std::ifstream file(path, std::ios::binary);
            if (!file)
            {
                return { nullptr, std::string("cannot read ") + path };
            }
            std::stringstream text;
            text << file.rdbuf();
            try
            {
                return { Parse(text.str()), std::string() };
            }
            catch (const std::exception& e)
            {
                return { nullptr, e.what() };
            }
        }();
        if (!s_loaded.second.empty())
        {
            Fail(s_loaded.second);
        }
        return s_loaded.first.get();
    }

    Support::AttributeData* TestScript::MakeAttribute(Support::AttributeType in_type, const ScriptValue& in_value)
    {
        if (in_value.m_isText != (Support::ATTR_WSTRING == in_type))
        {
            Fail("the value \"" + in_value.m_text + "\" (" + std::to_string(in_value.m_number) +
                 ") does not fit the key's type");
        }
        using Support::AttributeData;
        switch (in_type)
        {
            case Support::ATTR_WSTRING:
                return AttributeData::MakeNewWStringAttributeData(
                    Support::vireo_wstring::CreateFromUTF8(in_value.m_text));
            case Support::ATTR_INT16:
                return AttributeData::MakeNewInt16AttributeData(static_cast<vireo_int16>(in_value.m_number));
            case Support::ATTR_UINT16:
                return AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(in_value.m_number));
            case Support::ATTR_INT32:
                return AttributeData::MakeNewInt32AttributeData(static_cast<vireo_int32>(in_value.m_number));
            case Support::ATTR_UINT32:
                return AttributeData::MakeNewUInt32AttributeData(static_cast<vireo_uint32>(in_value.m_number));
            case Support::ATTR_INT_NATIVE:
                return AttributeData::MakeNewIntNativeAttributeData(
                    static_cast<vireo_signed_native>(in_value.m_number));
            case Support::ATTR_UINT_NATIVE:
                return AttributeData::MakeNewUIntNativeAttributeData(
                    static_cast<vireo_unsigned_native>(in_value.m_number));
            default:
                Fail("no script values of attribute type " + std::to_string(in_type));
        }
    }

    const ScriptQuery* TestScript::FindQuery(const std::string& in_text) const
    {
        const auto found = m_queries.find(in_text);
        return (m_queries.end() != found) ? &found->second : m_default.get();
    }

    bool TestRecord::IsActive()
    {
        const char* const path = std::getenv(RECORD_VARIABLE);
        return (nullptr != path) && ('\0' != *path);
    }

    void TestRecord::Write(const std::string& in_line)
    {
        const char* const path = std::getenv(RECORD_VARIABLE);
        if ((nullptr == path) || ('\0' == *path))
        {
            return;
        }
        std::lock_guard<std::mutex> lock(s_recordMutex);
        std::ofstream file(path, std::ios::app | std::ios::binary);
        file << in_line << '\n';
    }

    TestRecord::Line::Line(const char* in_call) : m_writer(m_buffer)
    {
        m_writer.StartObject();
        m_writer.Key("call");
        m_writer.String(in_call);
    }

    void TestRecord::Line::Finish()
    {
        m_writer.EndObject();
        Write(m_buffer.GetString());
    }

    void TestRecord::WritePrepare(const std::string& in_text)
    {
        if (!IsActive())
        {
            return;
        }
        Line line("prepare");
        line.Key("text");
        line.String(in_text);
        line.Finish();
    }

    void TestRecord::WriteCatalog(int in_tableID, const std::vector<Support::Variant>& in_arguments,
                                  const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_quote,
                                  bool in_isMetadataID)
    {
        if (!IsActive())
        {
            return;
        }
        Line line("catalog");
        line.Key("table");
        line.GetWriter().Int(in_tableID);
        line.Key("arguments");
        line.GetWriter().StartArray();
        for (const Support::Variant& argument : in_arguments)
        {
            if (IsNullArgument(argument))
            {
                line.GetWriter().Null();
            }
            else
            {
                line.String(argument.GetStringValue());
            }
        }
        line.GetWriter().EndArray();
        line.Key("escape");
        line.String(in_escape.GetAsUTF8());
        line.Key("quote");
        line.String(in_quote.GetAsUTF8());
        line.Key("metadataId");
        line.GetWriter().Bool(in_isMetadataID);
        line.Finish();
    }
}
}

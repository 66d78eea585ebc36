#ifndef VIREO_TESTS_TESTSCRIPT_H
#define VIREO_TESTS_TESTSCRIPT_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sql.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Support/AttributeData.h"
#include "Support/AttributeType.h"
#include "Support/Variant.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace TestDriver
{
    // One cell as the data store holds it: the value's bytes in the
    // column's SQL representation (native integers, UTF-8 or UTF-16LE text).
    struct ScriptCell
    {
        bool m_null = true;
        std::string m_bytes;
    };

    struct ScriptColumn
    {
        std::string m_name;
        vireo_int16 m_sqlType = 0;
        // Length of character and binary types, precision of exact numerics.
        vireo_uint64 m_size = 0;
        vireo_int16 m_scale = 0;
        // 0 no nulls, 1 nullable, 2 unknown (the RUR nullability values).
        int m_nullable = 1;
        // Whether RetrieveData tells the remaining length of a partly read
        // value, or only that more remains.
        bool m_lengthKnown = true;
        // Of character data; below 0, UTF-8 for narrow and UTF-16LE for wide
        // types.
        int m_encoding = -1;
        // The leading field's digits of an interval, and the fraction digits
        // of a time, a timestamp or an interval with seconds; below 0, the
        // type's defaults.
        int m_leadingPrecision = -1;
        int m_precision = -1;
    };

    // How a result set hands its rows to a bulk fetch. Off, it refuses bulk
    // fetch and its rows go row by row; on, each fetch hands every bound
    // column over as segments of the layout kind (1 strided, 2 one entry per
    // row; any other number is handed over as it is) with the row counts
    // taken in turn from the list (all the rows asked for when it is empty).
    struct ScriptBulk
    {
        bool m_isOn = false;
        vireo_uint32 m_kind = 1;
        std::vector<vireo_uint32> m_segmentRows;
    };

    // One result of an execution: a result set, or a row count when
    // m_isRowCount (an unknown count when !m_countKnown). An echo is one row
    // of the execution's first parameter set, a column per parameter.
    struct ScriptResult
    {
        bool m_isRowCount = false;
        bool m_isEcho = false;
        bool m_countKnown = true;
        vireo_uint64 m_count = 0;
        std::vector<ScriptColumn> m_columns;
        std::vector<std::vector<ScriptCell>> m_rows;
        ScriptBulk m_bulk;
    };

    // Unscripted parameters are texts wide enough for any test value.
    struct ScriptParameter
    {
        static const vireo_int16 DEFAULT_SQL_TYPE = SQL_VARCHAR;
        static const vireo_uint64 DEFAULT_SIZE = 255;

        vireo_int16 m_sqlType = DEFAULT_SQL_TYPE;
        vireo_uint64 m_size = DEFAULT_SIZE;
    };

    // A property value: a number, or a text when m_isText.
    struct ScriptValue
    {
        bool m_isText = false;
        vireo_int64 m_number = 0;
        std::string m_text;
    };

    struct ScriptQuery
    {
        // Described at preparation; the first result set's when not given.
        bool m_hasColumns = false;
        std::vector<ScriptColumn> m_columns;
        bool m_hasParameters = false;
        std::vector<ScriptParameter> m_parameters;
        std::vector<ScriptResult> m_results;
        // The ResultOutcome the executor reports (1 success, 2 with info).
        int m_outcome = 1;
    };

    // What the fake data store of the loadable test driver answers, read once
    // per process from the JSON file that VIREO_TEST_SCRIPT names (see
    // TestScript.cpp for the format). Without the variable there is no
    // script: the in-process doubles and their query seam are used instead.
    class TestScript
    {
    public:
        // Null without VIREO_TEST_SCRIPT; a file that cannot be read or
        // parsed throws std::runtime_error (on every call).
        static const TestScript* Get();

        // Parses a script text; throws std::runtime_error naming the fault.
        static std::unique_ptr<TestScript> Parse(const std::string& in_text);

        // A new value of the type (owned by the caller); a number for a text
        // type or a text for a number type throws std::runtime_error.
        static Support::AttributeData* MakeAttribute(Support::AttributeType in_type, const ScriptValue& in_value);

        // The entry of the text, else the default, else null.
        const ScriptQuery* FindQuery(const std::string& in_text) const;

        // By key number.
        std::vector<std::pair<int, ScriptValue>> m_driverProperties;
        std::vector<std::pair<int, ScriptValue>> m_connectionProperties;
        // SQLGetInfo types, answered through the connection properties they
        // map to.
        std::vector<std::pair<int, ScriptValue>> m_infoTypes;
        // The driver log: a file and a level (0 keeps the recording log).
        std::string m_logFile;
        int m_logLevel = 0;

        std::map<std::string, ScriptQuery> m_queries;
        std::unique_ptr<ScriptQuery> m_default;
    };

    // A catalog argument the application left null: the null text, which the
    // entry layer keeps apart from the empty one.
    inline bool IsNullArgument(const Support::Variant& in_argument)
    {
        return (Support::Variant::TYPE_NULL == in_argument.GetValueType()) ||
               ((Support::Variant::TYPE_WSTRING == in_argument.GetValueType()) &&
                in_argument.GetWStringValue().IsNull());
    }

    // The record file that VIREO_TEST_RECORD names: one JSON object a line,
    // written and flushed as the call arrives, so that a test reads it while
    // the driver is still loaded.
    class TestRecord
    {
    public:
        // Whether a record file is named.
        static bool IsActive();

        // Appends the line (a JSON object, without the newline).
        static void Write(const std::string& in_line);

        // One line under construction: {"call":<call>, ...}; Finish closes
        // it and writes it.
        class Line
        {
        public:
            explicit Line(const char* in_call);

            rapidjson::Writer<rapidjson::StringBuffer>& GetWriter() { return m_writer; }

            void Key(const char* in_key) { m_writer.Key(in_key); }

            void String(const std::string& in_text)
            {
                m_writer.String(in_text.c_str(), static_cast<rapidjson::SizeType>(in_text.size()));
            }

            void Finish();

        private:
            rapidjson::StringBuffer m_buffer;
            rapidjson::Writer<rapidjson::StringBuffer> m_writer;
        };

        static void WritePrepare(const std::string& in_text);

        // The arguments as received, a null one as null.
        static void WriteCatalog(int in_tableID, const std::vector<Support::Variant>& in_arguments,
                                 const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_quote,
                                 bool in_isMetadataID);
    };
}
}

#endif

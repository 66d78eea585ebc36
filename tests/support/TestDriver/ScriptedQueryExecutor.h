#ifndef VIREO_TESTS_SCRIPTEDQUERYEXECUTOR_H
#define VIREO_TESTS_SCRIPTEDQUERYEXECUTOR_H

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "RUR/IQueryExecutor.h"
#include "RUR/RURResultSetColumns.h"
#include "Support/EncodingInfo.h"
#include "support/TestDriver/TestScript.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace TestDriver
{
    // The executor of one prepared text of the loadable test driver: it
    // describes the scripted columns and parameters, records each execution
    // with its input values as they arrive, and hands out fresh scripted
    // results for each execution. The script outlives it (it is read once per
    // process).
    class ScriptedQueryExecutor : public RUR::IQueryExecutor
    {
    public:
        ScriptedQueryExecutor(RUR::IConnection& in_connection, const ScriptQuery& in_query,
                              const std::string& in_text);

        ~ScriptedQueryExecutor() override;

        // As a data store does: a cancel stands until it is cleared, and an
        // execution while it stands fails (HY008). Clearing it, which comes
        // before the next execution, drops the pieces pushed for the
        // abandoned one. The scripted execution never blocks.
        void CancelExecute() override { m_cancelled = true; }
        void ClearCancel() override;

        RUR::IColumns* GetPrepareMetadata() override;

        void PopulateParameters(RUR::IParameterManager* in_manager) override;

        // Records each piece, and keeps the value for the execution's record.
        void PushParamData(vireo_uint32 in_paramSet, RUR::IParameterSource* in_source) override;
        void FinalizePushedParamData() override {}

        void Execute(Support::IWarningListener* in_listener, RUR::IParameterSetIter* io_inputParams,
                     RUR::IParameterSetIter* io_outputParams, RUR::IParameterSetStatusSet* io_statuses) override;

        Support::AutoPtr<Results> GetResults(Result& out_outcome) override;

        vireo_uint16 GetNumParams() override;

        using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

        // A parameter value as the data store received it.
        struct Value
        {
            vireo_int16 m_sqlType = 0;
            Support::EncodingType m_encoding = Support::ENC_UTF8;
            bool m_isDefault = false;
            ScriptCell m_cell;
        };

        // Columns described from the script, owned by the returned object.
        static std::unique_ptr<RUR::RURResultSetColumns> MakeColumns(RUR::IConnection& in_connection,
                                                                     const std::vector<ScriptColumn>& in_columns);

    private:
        // Reads the input sets: the echo of the first, and every value into
        // the record's array of sets when a writer is given.
        void CaptureEcho(RUR::IParameterSetIter* io_inputParams, JsonWriter* io_writer);

        // The value of the parameter in the set; a pushed one from its pieces.
        Value ReadValue(RUR::IParameterSource& in_source, vireo_uint32 in_paramSet);

        // A column and cell of the echo from a parameter of the first set.
        static void AddEchoColumn(ScriptResult& io_echo, const Value& in_value, vireo_uint64 in_length);

        RUR::IConnection& m_connection;
        const ScriptQuery& m_query;
        const std::string m_text;
        std::unique_ptr<RUR::RURResultSetColumns> m_prepareColumns;
        // The echo of the latest execution.
        ScriptResult m_echo;
        // The pieces pushed for the next execution, by set and parameter.
        std::map<std::pair<vireo_uint32, vireo_uint16>, ScriptCell> m_pushed;
        // Set from any thread: a cancel may arrive while a call runs.
        std::atomic<bool> m_cancelled{ false };
    };
}
}

#endif

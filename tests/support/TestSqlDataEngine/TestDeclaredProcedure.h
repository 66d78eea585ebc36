#ifndef VIREO_TESTS_TESTDECLAREDPROCEDURE_H
#define VIREO_TESTS_TESTDECLAREDPROCEDURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURParameterType.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace RUR
{
    class RURResults;
}

namespace SQLEngine
{
    class RURExtParameterMetadata;
}

namespace TestSqlEngine
{
    // One declared parameter of a TestDeclaredProcedure.
    struct TestDeclaredParameter
    {
        // Empty: unnamed.
        std::string m_name;
        RUR::RURParameterType m_direction;
        vireo_int16 m_sqlType;
        bool m_hasDefault;
        bool m_caseSensitive;
    };

    // A data store's procedure whose declared parameter list a test sets:
    // names, directions, types, defaults and case sensitivity, numbered in
    // order from 0, optionally after a return value of its own type. Its
    // results are the default single row count unless scripted (before the
    // call is built): then each run gives a fresh result of its own, which
    // stays alive with the procedure, so that a result read later is still
    // the one of its run.
    class TestDeclaredProcedure : public SQLEngine::RURExtProcedure
    {
    public:
        explicit TestDeclaredProcedure(const std::string& in_name);
        ~TestDeclaredProcedure() override;

        // Replaces the list; in_returnType 0 declares no return value.
        void Declare(const std::vector<TestDeclaredParameter>& in_parameters, vireo_int16 in_returnType = 0);

        const std::vector<SQLEngine::RURExtParameterMetadata*>* GetParameters() override;

        // Each run gives a table "r" of these columns with the rows for its
        // index (from 0).
        void ScriptResultSet(const std::vector<TestColumnSpec>& in_columns,
                             std::function<std::vector<std::vector<TestCell>>(size_t)> in_rowsOfRun);

        // Each run gives this row count.
        void ScriptRowCount(vireo_uint64 in_rowCount);

        // Journals the values, then makes the run's result when scripted.
        void Execute(std::vector<SQLEngine::RURExtParameterValue>& io_parameters) override;

        // Per run, each value handed: "default" when default-flagged, else
        // NULL as "NULL", an INTEGER in decimal, any other value as its
        // bytes.
        const std::vector<std::vector<std::string>>& GetRuns() const
        {
            return m_runs;
        }

        // The tables the runs gave, in run order; owned by the results.
        const std::vector<TestRowTable*>& GetRunTables() const
        {
            return m_runTables;
        }

    protected:
        // The latest run's results when scripted; none otherwise.
        RUR::IResults* ProvideResults() override;

    private:
        enum Script
        {
            NO_SCRIPT,
            RESULT_SET_SCRIPT,
            ROW_COUNT_SCRIPT
        };

        void Clear();

        // A fresh result of the script, which becomes the current one.
        void MakeResults(size_t in_run);

        std::vector<SQLEngine::RURExtParameterMetadata*> m_parameters;
        Script m_script = NO_SCRIPT;
        std::vector<TestColumnSpec> m_columns;
        std::function<std::vector<std::vector<TestCell>>(size_t)> m_rowsOfRun;
        vireo_uint64 m_rowCount = 0;
        std::vector<std::vector<std::string>> m_runs;
        std::vector<TestRowTable*> m_runTables;
        std::vector<std::unique_ptr<RUR::RURResults>> m_results;
    };
}
}

#endif

#ifndef VIREO_TESTS_TESTNATIVEQUERY_H
#define VIREO_TESTS_TESTNATIVEQUERY_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's pass-through query that records what it was made from
    // (the text and the parameter names) and what its parameter-type
    // refresh was handed. It types the parameters left untyped when told a
    // type, and describes its own columns only when told some; otherwise
    // the base refuses to. Run, it binds the parameter values by name (the
    // text stays as made) and answers a table "q" of the described columns
    // with the rows it was given.
    class TestNativeQuery : public SQLEngine::RURExtNativeResultSet
    {
    public:
        TestNativeQuery();
        ~TestNativeQuery() override;

        // The text and names the data engine made it from.
        void Record(const Support::vireo_wstring& in_text, const std::vector<Support::vireo_wstring>& in_names);

        // 0: untyped entries stay untyped.
        void FillUntypedWith(vireo_int16 in_sqlType)
        {
            m_fillType = in_sqlType;
        }

        // From now on GetColumns answers these columns of table "q".
        void DescribeColumns(const std::vector<TestColumnSpec>& in_columns);

        // The rows the next runs answer.
        void SetResultRows(const std::vector<std::vector<TestCell>>& in_rows)
        {
            m_resultRows = in_rows;
        }

        Support::SharedPtr<SQLEngine::RURExtResultSet> Execute(
            std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_parameters) override;

        Support::AutoPtr<RUR::IColumns> GetColumns(const SQLEngine::AEValueList& in_parameters) override;

        void UpdateParameterMetadata(Support::AutoVector<Support::SqlTypeMetadata>& io_metadata,
                                     bool in_isBuildTime) override;

        // Scripted runs: the tables of later runs get this bookmark size
        // (0: the usual 4) and these columns instead of the described ones;
        // a run can answer no table, or raise std::runtime_error
        // ("native run failed").
        void SetResultBookmarkSize(vireo_uint16 in_size)
        {
            m_resultBookmarkSize = in_size;
        }

        void SetResultColumns(const std::vector<TestColumnSpec>& in_columns)
        {
            m_resultColumns = in_columns;
            m_hasResultColumns = true;
        }

        void SetRunAnswersNull(bool in_answersNull)
        {
            m_runAnswersNull = in_answersNull;
        }

        void SetRunFails(bool in_fails)
        {
            m_runFails = in_fails;
        }

        // What UpdateColumnMetadata answers (true by default).
        void SetUpdateColumnMetadataAnswer(bool in_answer)
        {
            m_updateColumnMetadataAnswer = in_answer;
        }

        // The table of the latest run, whose m_calls also journal each
        // "SetDataNeeded <column> <0|1>"; null before the first.
        const Support::SharedPtr<TestRowTable>& GetLastTable() const
        {
            return m_lastTable;
        }

        // Takes the expected types as they are; answers as scripted.
        bool UpdateColumnMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_columnTypes,
                                  Support::AutoVector<Support::SqlTypeMetadata>& io_expected) override;

        // The bookmarks of its tables, 4 bytes.
        vireo_uint16 GetResultBookmarkSize() override;

        const std::string& GetText() const
        {
            return m_text;
        }

        const std::vector<std::string>& GetNames() const
        {
            return m_names;
        }

        // One line per refresh: the flag, then each entry's SQL type as the
        // refresh found it ("-" for untyped): "build 4 -".
        const std::vector<std::string>& GetRefreshes() const
        {
            return m_refreshes;
        }

        // Per run, "name=value" of each parameter it was handed, in order.
        const std::vector<std::vector<std::string>>& GetRuns() const
        {
            return m_runs;
        }

    private:
        std::string m_text;
        std::vector<std::string> m_names;
        std::vector<std::string> m_refreshes;
        std::vector<TestColumnSpec> m_columns;
        std::vector<std::vector<TestCell>> m_resultRows;
        std::vector<std::vector<std::string>> m_runs;
        bool m_describesColumns;
        vireo_int16 m_fillType;
        std::vector<TestColumnSpec> m_resultColumns;
        bool m_hasResultColumns = false;
        vireo_uint16 m_resultBookmarkSize = 0;
        bool m_runAnswersNull = false;
        bool m_runFails = false;
        bool m_updateColumnMetadataAnswer = true;
        Support::SharedPtr<TestRowTable> m_lastTable;
    };
}
}

#endif

/*
 * Plays a native query from scripted answers and journals what the engine does with it. Record,
 * DescribeColumns and the setters prepare the state, and UpdateParameterMetadata, GetColumns and
 * Execute read it later. Execute builds a new table for each run that succeeds and keeps a share
 * of it, so a test can inspect the table after the engine has worked with it.
 */
#include "support/TestSqlDataEngine/TestNativeQuery.h"

#include <stdexcept>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
namespace
{
    // The table a run answers, journaling which columns the engine says it
    // needs.
    class TestNativeRunTable : public TestRowTable
    {
    public:
        TestNativeRunTable(const std::vector<TestColumnSpec>& in_columns,
                           const std::vector<std::vector<TestCell>>& in_rows) :
            TestRowTable("q", in_columns, in_rows, false)
        {
        }

        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override
        {
            // The flag still goes on to the base, so the table behaves as it would without the
            // journal.
            m_calls.push_back("SetDataNeeded " + std::to_string(in_column) + (in_dataNeeded ? " 1" : " 0"));
            TestRowTable::SetDataNeeded(in_column, in_dataNeeded);
        }
    };
}

    TestNativeQuery::TestNativeQuery() : m_describesColumns(false), m_fillType(0)
    {
    }

    TestNativeQuery::~TestNativeQuery()
    {
    }

    void TestNativeQuery::Record(const vireo_wstring& in_text, const std::vector<vireo_wstring>& in_names)
    {
        m_text = in_text.GetAsUTF8();
        m_names.clear();
        for (const vireo_wstring& name : in_names)
        {
            m_names.push_back(name.GetAsUTF8());
        }
    }

    void TestNativeQuery::DescribeColumns(const std::vector<TestColumnSpec>& in_columns)
    {
        m_columns = in_columns;
        m_describesColumns = true;
    }

    SharedPtr<SQLEngine::RURExtResultSet> TestNativeQuery::Execute(
        std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_parameters)
    {
        // Logged before the scripted outcomes, so a run that fails or answers no table still
        // counts. In both cases m_lastTable keeps the table of an earlier run. When both are
        // scripted, the failure wins.
        m_runs.push_back(BoundParameterTexts(io_parameters));
        if (m_runFails)
        {
            throw std::runtime_error("native run failed");
        }
        if (m_runAnswersNull)
        {
            return SharedPtr<SQLEngine::RURExtResultSet>();
        }
        m_lastTable = SharedPtr<TestRowTable>(
            new TestNativeRunTable(m_hasResultColumns ? m_resultColumns : m_columns, m_resultRows));
        if (0 != m_resultBookmarkSize)
        {
            m_lastTable->m_bookmarkSize = m_resultBookmarkSize;
        }
        // The caller and m_lastTable share one table, so calls made on the result later show up in
        // the journal a test reads.
        return SharedPtr<SQLEngine::RURExtResultSet>(m_lastTable.Get());
    }

    bool TestNativeQuery::UpdateColumnMetadata(Span<const SqlTypeMetadata* const> in_columnTypes,
                                               AutoVector<SqlTypeMetadata>& io_expected)
    {
        AutoVector<SqlTypeMetadata> expected;
        for (size_t i = 0; i < in_columnTypes.size(); ++i)
        {
            // The AutoPtr owns the clone until the vector has it: if push_back throws, the clone
            // is freed, and Relinquish afterwards keeps it from being deleted twice.
            AutoPtr<SqlTypeMetadata> type(in_columnTypes.data()[i]->Clone());
            expected.push_back(type.Get());
            type.Relinquish();
        }
        // The entries held before go with the local vector.
        io_expected.swap(expected);
        return m_updateColumnMetadataAnswer;
    }

    vireo_uint16 TestNativeQuery::GetResultBookmarkSize()
    {
        return 4;
    }

    AutoPtr<RUR::IColumns> TestNativeQuery::GetColumns(const SQLEngine::AEValueList& in_parameters)
    {
        if (!m_describesColumns)
        {
            return RURExtNativeResultSet::GetColumns(in_parameters);
        }
        return AutoPtr<RUR::IColumns>(MakeTestColumns("", "", "q", m_columns).release());
    }

    void TestNativeQuery::UpdateParameterMetadata(AutoVector<SqlTypeMetadata>& io_metadata, bool in_isBuildTime)
    {
        std::string line = in_isBuildTime ? "build" : "run";
        for (SqlTypeMetadata*& entry : io_metadata)
        {
            // The type is noted before the entry is filled, so an entry typed below still reads
            // "-" in this line. The loop variable is a reference to the pointer, which is how the
            // new type reaches the caller's vector.
            line += (nullptr == entry) ? std::string(" -") : " " + std::to_string(entry->GetSqlType());
            if ((nullptr == entry) && (0 != m_fillType))
            {
                entry = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                    m_fillType, false, ZUZ_BUFFER_OWNED);
            }
        }
        m_refreshes.push_back(line);
    }
}
}
